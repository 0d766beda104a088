/*
 * Keeps a building's icon styles and region colours in two maps and carries them to and from JSON.
 * Ids are held as decimal text because they become the keys of JSON objects, so the maps are
 * written and read without conversion. Values are stored as plain integers and checked or narrowed
 * only when asked for. Nothing here emits `changed`: whoever alters the settings has to do so.
 */
#include "core/model/building/BuildingSetting.h"

#include "core/support/JsonRead.h"
#include "core/support/LocalDateTime.h"

#include <algorithm>

namespace halvoro {

namespace {

// A settings object's map of decimal ids to integers; none when it is not one.
std::optional<std::map<std::string, std::int64_t>> readIdMap(const Json& json,
                                                             std::string_view key) {
    const Json* value = json::find(json, key);
    if (!value || !value->is_object()) return std::nullopt;
    std::map<std::string, std::int64_t> result;
    for (const auto& [id, entry] : value->items()) {
        // One value that is not an integer rejects the whole map: {"12": 3, "15": "x"} gives none,
        // not a map with 12 alone.
        if (!entry.is_number_integer()) return std::nullopt;
        result[id] = entry.get<std::int64_t>();
    }
    return result;
}

Json writeIdMap(const std::map<std::string, std::int64_t>& map) {
    Json result = Json::object();
    for (const auto& [id, value] : map)
        result[id] = value;
    return result;
}

} // namespace

void BuildingSetting::addItemView(std::int64_t itemId, ItemViews view) {
    itemViews[std::to_string(itemId)] = static_cast<std::int64_t>(view);
}

void BuildingSetting::removeItemView(std::int64_t itemId) {
    itemViews.erase(std::to_string(itemId));
}

std::optional<ItemViews> BuildingSetting::itemView(std::int64_t itemId) const {
    const auto found = itemViews.find(std::to_string(itemId));
    // Indexes read from JSON are stored unchecked, so the range is tested here, before a number
    // could become a style that does not exist.
    if (found == itemViews.end() || found->second < 0 || found->second >= itemViewsCount)
        return std::nullopt;
    return static_cast<ItemViews>(found->second);
}

void BuildingSetting::addRegionColor(std::int64_t regionId, Color color) {
    regionColors[std::to_string(regionId)] = color.argb();
}

void BuildingSetting::removeRegionColor(std::int64_t regionId) {
    regionColors.erase(std::to_string(regionId));
}

std::optional<Color> BuildingSetting::regionColor(std::int64_t regionId) const {
    const auto entry = regionColors.find(std::to_string(regionId));
    if (entry == regionColors.end()) return std::nullopt;
    // The cast keeps the low 32 bits of the stored number: 4294901760 becomes 0xFFFF0000, opaque
    // red.
    return Color::fromArgb(static_cast<std::uint32_t>(entry->second));
}

Json BuildingSetting::toJson() const {
    Json json = Json::object();
    json["itemViews"] = writeIdMap(itemViews);
    json["regionColors"] = writeIdMap(regionColors);
    // Settings without a version are written with an empty text, so the key is present either way.
    // `serverVersion` is not part of this object.
    json["version"] = version ? localDateTimeText(*version) : std::string();
    return json;
}

bool BuildingSetting::takeSettings(const Json& json) {
    if (!json.is_object()) return false;
    auto views = readIdMap(json, "itemViews");
    if (!views) return false;
    // Each part is stored as soon as it reads. If "regionColors" then fails, the new icons stand
    // beside the old colours and the old version, so a caller that gets false may already hold
    // changed settings.
    itemViews = std::move(*views);
    auto colors = readIdMap(json, "regionColors");
    if (!colors) return false;
    regionColors = std::move(*colors);
    const Json* stamp = json::find(json, "version");
    const auto parsed =
        stamp && stamp->is_string() ? parseLocalDateTime(stamp->get<std::string>()) : std::nullopt;
    if (!parsed) return false;
    version = parsed;
    return true;
}

} // namespace halvoro
