#include "core/model/building/BuildingSetting.h"

#include "core/model/building/Building.h"
#include "core/model/session/SessionContext.h"
#include "core/model/store/StorageManager.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonRead.h"
#include "core/support/LocalDateTime.h"
#include "core/support/ServerGateway.h"

#include <algorithm>

namespace halvoro {

namespace {

constexpr char kFolder[] = "Settings";

// A settings object's map of decimal ids to integers; none when it is not one.
std::optional<std::map<std::string, std::int64_t>> readIdMap(const Json& json,
                                                             std::string_view key) {
    const Json* value = json::find(json, key);
    if (!value || !value->is_object()) return std::nullopt;
    std::map<std::string, std::int64_t> result;
    for (const auto& [id, entry] : value->items()) {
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

// The server names each stored file by its own time: "2024-05-01 10-20-30.data".
std::optional<QDateTime> serverFileTime(std::string name) {
    if (const auto at = name.find(".data"); at != std::string::npos) name.erase(at, 5);
    if (name.size() < 12) return std::nullopt;
    std::string time = name.substr(11);
    std::replace(time.begin(), time.end(), '-', ':');
    return parseLocalDateTime(name.substr(0, 10) + ' ' + time);
}

// The newest file named in the server's folder listing; none for an answer that is no listing.
std::optional<QDateTime> newestServerFile(const std::optional<QByteArray>& body) {
    if (!body) return std::nullopt;
    const Json listing = parseJsonOrDiscarded(body->toStdString());
    if (!listing.is_object() || json::text(listing, "ok") != "ok") return std::nullopt;
    const Json* files = json::optionalList(listing, "files");
    if (!files || files->empty() || !files->front().is_string()) return std::nullopt;
    return serverFileTime(files->front().get<std::string>());
}

} // namespace

BuildingSetting::BuildingSetting(Building& building) : building_(building) {}

std::weak_ptr<Building> BuildingSetting::owner() const {
    return building_.weak_from_this();
}

std::string BuildingSetting::storeKey() const {
    return "Settings_" + std::to_string(building_.id);
}

void BuildingSetting::addItemView(std::int64_t itemId, ItemViews view) {
    itemViews[std::to_string(itemId)] = static_cast<std::int64_t>(view);
    saveSettings();
}

void BuildingSetting::removeItemView(std::int64_t itemId) {
    itemViews.erase(std::to_string(itemId));
    saveSettings();
}

void BuildingSetting::addRegionColor(std::int64_t regionId, Color color) {
    regionColors[std::to_string(regionId)] = color.argb();
    saveSettings();
}

void BuildingSetting::removeRegionColor(std::int64_t regionId) {
    regionColors.erase(std::to_string(regionId));
    saveSettings();
}

std::optional<Color> BuildingSetting::regionColor(std::int64_t regionId) const {
    const auto entry = regionColors.find(std::to_string(regionId));
    if (entry == regionColors.end()) return std::nullopt;
    return Color::fromArgb(static_cast<std::uint32_t>(entry->second));
}

Json BuildingSetting::toJson() const {
    Json json = Json::object();
    json["itemViews"] = writeIdMap(itemViews);
    json["regionColors"] = writeIdMap(regionColors);
    json["version"] = version ? localDateTimeText(*version) : std::string();
    return json;
}

void BuildingSetting::saveSettings(bool justInSD) {
    const SessionContext* context = building_.context;
    const bool hasClock = context && context->clock;
    version = QDateTime::fromMSecsSinceEpoch(hasClock ? context->clock->nowMs()
                                                      : QDateTime::currentMSecsSinceEpoch());
    if (!context || !context->store) return;
    const std::string text = toJson().dump();
    context->store->writeString(storeKey(), text);
    if (justInSD || !context->server) return;
    context->server->upload(
        Urls::saveToApiStorage,
        {{"building_id", std::to_string(building_.id)},
         {"folder_name", kFolder},
         {"history_file_count", "1"}},
        "file", QByteArray::fromStdString(text), [owner = owner()](bool uploaded) {
            const auto building = owner.lock();
            if (!uploaded || !building) return;
            // Learn the name the server gave our copy, in its own time.
            building->setting.fetchServerTime([owner](std::optional<QDateTime> serverTime) {
                const auto alive = owner.lock();
                if (alive && serverTime) alive->setting.rememberServerVersion(*serverTime);
            });
        });
}

void BuildingSetting::rememberServerVersion(const QDateTime& serverTime) {
    serverVersion = serverTime;
    const SessionContext* context = building_.context;
    if (context && context->store)
        context->store->writeString(storeKey() + "_server", localDateTimeText(serverTime));
}

void BuildingSetting::loadSettings() {
    const SessionContext* context = building_.context;
    if (!context || !context->clock) return;
    context->clock->singleShot(1000, [owner = owner()] {
        if (const auto building = owner.lock(); building && building->setting.readStored())
            Q_EMIT building->setting.changed();
    });
    context->clock->singleShot(2000, [owner = owner()] {
        if (const auto building = owner.lock()) building->setting.checkVersion();
    });
}

bool BuildingSetting::readStored() {
    const SessionContext* context = building_.context;
    if (!context || !context->store || !context->store->containsKey(storeKey())) return false;
    if (const auto stamp = parseLocalDateTime(context->store->readString(storeKey() + "_server")))
        serverVersion = stamp;
    const Json json = parseJsonOrDiscarded(context->store->readString(storeKey()));
    return takeSettings(json);
}

bool BuildingSetting::takeSettings(const Json& json) {
    if (!json.is_object()) return false;
    auto views = readIdMap(json, "itemViews");
    if (!views) return false;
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

void BuildingSetting::fetchServerTime(std::function<void(std::optional<QDateTime>)> answer) const {
    const SessionContext* context = building_.context;
    if (!context || !context->server) return;
    context->server->call(Urls::getApiFileInDirectory,
                          {{"building_id", std::to_string(building_.id)}, {"folder_name", kFolder}},
                          true, [answer = std::move(answer)](std::optional<QByteArray> body) {
                              answer(newestServerFile(body));
                          });
}

void BuildingSetting::checkVersion() {
    fetchServerTime([owner = owner()](std::optional<QDateTime> serverTime) {
        const auto building = owner.lock();
        if (!building || !serverTime) return;
        BuildingSetting& setting = building->setting;
        // The server's time against the server's time of our copy; only a device that never
        // learned it (its copy was never uploaded) falls back to its own save time.
        const std::optional<QDateTime>& ours =
            setting.serverVersion ? setting.serverVersion : setting.version;
        if (!ours || *serverTime > *ours) setting.download(serverTime);
    });
}

void BuildingSetting::download(std::optional<QDateTime> serverTime) {
    const SessionContext* context = building_.context;
    if (!context || !context->server) return;
    context->server->call(
        Urls::downloadApiFile,
        {{"building_id", std::to_string(building_.id)}, {"folder_name", kFolder}}, true,
        [owner = owner(), serverTime](std::optional<QByteArray> body) {
            const auto building = owner.lock();
            if (!building || !body || body->isEmpty()) return;
            BuildingSetting& setting = building->setting;
            if (!setting.takeSettings(parseJsonOrDiscarded(body->toStdString()))) {
                AppLogger::d(QStringLiteral("the server's display settings do not read"));
                return;
            }
            Q_EMIT setting.changed();
            if (serverTime) setting.rememberServerVersion(*serverTime);
            setting.saveSettings(true);
        });
}

} // namespace halvoro
