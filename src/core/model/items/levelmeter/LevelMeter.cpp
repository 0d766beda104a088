/*
 * Keeps a tank's level and the list of its probes. The probes are built from the options at
 * construction and supply the percentages that writeOptions gives out, while board messages change
 * just the level and its validity.
 */
#include "core/model/items/levelmeter/LevelMeter.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/common/LogTags.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

#include <utility>

namespace halvoro {

HALVORO_ITEM_KIND(levelMeter, LevelMeter);

LevelMeter::LevelMeter(ItemRecord item) : Item(std::move(item)) {
    buildSensorsFromOptions();
}

// Probe numbering and writeOptions both take the first input from here, so they share the default
// of 1.
std::int64_t LevelMeter::firstInput() const {
    return json::integer(optionsObject(), "first_input", 1);
}

void LevelMeter::buildSensorsFromOptions() {
    sensors.clear();
    if (!hasOptions() || options->empty()) return;
    try {
        const std::int64_t first = firstInput();
        const Json* probes = option("sensors");
        if (!probes || !probes->is_array()) return;
        for (std::size_t index = 0; index < probes->size(); ++index) {
            const Json& probe = (*probes)[index];
            if (!probe.is_object()) json::wrongType("sensors", "a list of objects");
            const Json* percent = json::find(probe, "percent");
            if (!percent || !percent->is_number()) json::wrongType("percent", "a number");
            // Probes sit on consecutive inputs: with "first_input" 5, the third probe (index 2)
            // gets id 7.
            sensors.push_back({first + static_cast<std::int64_t>(index), percent->get<double>()});
        }
    } catch (const std::exception& error) {
        // Probes read before the bad one stay: a fault in the third entry leaves two.
        AppLogger::d(
            QStringLiteral("level meter %1 probes cut short: %2").arg(id).arg(error.what()));
    }
}

std::vector<LogTag> LevelMeter::logTags() const {
    return {stepLogTag("سطح", "level", colors::green, 100, true)};
}

void LevelMeter::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] { return std::pair(level, valid); };
    // Taken before any field is written; a report that repeats the same level and validity
    // compares equal at the end and causes no redraw.
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    if (const Json* reported = json::find(json, "level"); reported && reported->is_number_integer())
        level = reported->get<std::int64_t>();
    if (const Json* reported = json::find(json, "valid"); reported && reported->is_boolean())
        valid = reported->get<bool>();
    // Only a change redraws: the board's other messages reach the meter too.
    if (logged || shown() != before) updateViews();
}

std::span<const std::string_view> LevelMeter::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "level", "valid"};
    return keys;
}

void LevelMeter::writeOptions(JsonWriter& out) {
    out.beginObject();
    out.member("first_input", firstInput());
    out.key("sensors").beginArray();
    // One plain number per probe, not the objects with "percent" that the options hold. The ids
    // are left out, as they follow from "first_input" and the order.
    for (const LevelMeterSensor& sensor : sensors)
        out.value(sensor.percentage);
    out.endArray();
    out.endObject();
}

const LevelMeter* asLevelMeter(const Item* item) {
    return dynamic_cast<const LevelMeter*>(item);
}

} // namespace halvoro
