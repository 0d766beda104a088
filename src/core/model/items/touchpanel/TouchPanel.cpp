/*
 * Keeps a touch panel configured, tracks whether it is online and exchanges scenes and favourites
 * with it. initItem settles the kind and configuration, then a delayed start gives an Android
 * panel its port, writes its database file and starts the beat timer. From then on heardBeat and
 * the timer work against each other on one counter, which decides the online state. Reports
 * replace the scene and favourite lists, and sendComboConfig sends those same lists to the board.
 * Calls to the panel go through the item port and do nothing when it is absent.
 */
#include "core/model/items/touchpanel/TouchPanel.h"

#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Version.h"
#include "core/model/item/ItemKind.h"
#include "core/model/item/ItemPort.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/mqtt/COMM_TP_FIND.h"
#include "core/support/AppLogger.h"
#include "core/support/ClockTimer.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(touchPanel, TouchPanel);
namespace {

constexpr const char* comboTypeName = "HV-CMB01";
constexpr std::int64_t comboConfigCom = 1;
// What the panel database never holds: the panel receives its token apart.
constexpr const char* credentialKeys[] = {"token", "crmToken", "password"};

// A scene's id as text, whether the panel wrote it as a number or a text.
std::string sceneIdText(const Json& scene) {
    // Both forms become text, so a scene reported as 7 and later as "7" compares equal and is no
    // change.
    const Json* id = json::find(scene, "id");
    if (id && id->is_number_integer()) return std::to_string(id->get<std::int64_t>());
    if (id && id->is_string()) return id->get<std::string>();
    json::wrongType("scenes", "entries with an integer or text \"id\"");
}

std::vector<std::pair<std::string, std::string>> readScenes(const Json& list) {
    // The list is built apart from the member, so a bad entry throws before the caller's
    // assignment and the previous scenes survive.
    std::vector<std::pair<std::string, std::string>> out;
    for (const Json& scene : list) {
        if (!scene.is_object()) json::wrongType("scenes", "a list of objects");
        out.emplace_back(sceneIdText(scene), json::text(scene, "name"));
    }
    return out;
}

std::vector<std::int64_t> readFavorites(const Json& list) {
    std::vector<std::int64_t> out;
    for (const Json& id : list) {
        if (!id.is_number_integer()) json::wrongType("favorites", "a list of integers");
        out.push_back(id.get<std::int64_t>());
    }
    return out;
}

} // namespace

TouchPanel::TouchPanel(ItemRecord item) : Item(std::move(item)) {}

TouchPanel::~TouchPanel() = default;

void TouchPanel::initItem() {
    const KnxDevice* board = getDevice();
    const Version* version = board ? board->getVersion() : nullptr;
    if (!version) {
        AppLogger::d(QStringLiteral("touch panel %1: board or its version unknown").arg(id));
        return;
    }
    // Any type name other than the combo one makes the panel an Android panel.
    kind = version->typeName == comboTypeName ? TouchPanelType::Combo : TouchPanelType::Android;
    if (hasOptions()) {
        // Unreadable options do not stop the start: the assignment is not reached, and without an
        // earlier configuration generateTPDatabase uses a default one.
        try {
            config = TouchPanelConfig::fromServer(*options);
        } catch (const std::exception& error) {
            AppLogger::d(QStringLiteral("touch panel %1 configuration unreadable: %2")
                             .arg(id)
                             .arg(error.what()));
        }
    }
    // The timer is set for both kinds, and the callback returns at once for a combo panel, which
    // gets no port, database file or beat timer from here.
    start_.restart(*this, startDelayMs, [this] {
        if (kind != TouchPanelType::Android) return;
        // The port is taken before beating starts because sendTPFind passes it on to the panel.
        // Beating starts even if the database could not be written.
        if (ItemPort* panels = panelPort()) port = panels->nextPanelNumber();
        prepareConfiguration();
        startBeating();
    });
}

void TouchPanel::startBeating() {
    Clock* clock = sessionClock();
    if (!clock) return;
    // Assigning a new timer destroys an earlier one, so a second call does not leave two of them
    // counting.
    beat_ = std::make_unique<ClockTimer>(*clock);
    beat_->start(beatPeriodMs, [this] {
        if (countBeatTick()) updateViews();
    });
}

bool TouchPanel::countBeatTick() {
    // The counter is tested before it is raised. If onlineTicks were 3, the three ticks after a
    // beat would see 0, 1 and 2 and keep the panel online, and the fourth would take it offline.
    const bool alive = beatCounter < onlineTicks;
    const bool changed = alive != online;
    online = alive;
    // The cap stops the count growing while a panel stays silent. It must not be below
    // onlineTicks, or the counter would never reach the offline limit.
    if (beatCounter < restingTicks) ++beatCounter;
    return changed;
}

void TouchPanel::heardBeat(const std::string& address) {
    // Taken before the fields are overwritten, so that a steady beat from the same address does
    // not redraw each time.
    const bool shownAlready = online && ip == address;
    beatCounter = 0;
    online = true;
    // The address must be stored before sendTPFind, which answers to ip.
    ip = address;
    sendTPFind();
    if (!shownAlready) updateViews();
}

void TouchPanel::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] { return std::tuple(scenes, favorites); };
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    bool reported = false;
    if (const Json* list = json::optionalList(json, "scenes")) {
        scenes = readScenes(*list);
        reported = true;
    }
    if (const Json* list = json::optionalList(json, "favorites")) {
        favorites = readFavorites(*list);
        reported = true;
    }
    if (reported) markReported();
    // A report always redraws: it starts the just-synced mark anew, which a page waiting for
    // the panel's answer reads even when the lists came back unchanged.
    if (logged || reported || shown() != before) updateViews();
}

void TouchPanel::markReported() {
    // This flag stays set, while justSynced falls back when the timer fires and then needs a
    // redraw of its own.
    dataReceived = true;
    justSynced = true;
    synced_.restart(*this, justSyncedMs, [this] {
        justSynced = false;
        updateViews();
    });
}

std::span<const std::string_view> TouchPanel::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "scenes", "favorites"};
    return keys;
}

ItemPort* TouchPanel::panelPort() const {
    return context ? context->items : nullptr;
}

void TouchPanel::sendTPFind() const {
    ItemPort* panels = panelPort();
    const KnxDevice* board = getDevice();
    const Building* building = getBuilding();
    if (!panels || !board || !building) return;
    COMM_TP_FIND answer(board->uid);
    answer.fromMaster = true;
    answer.forceUpdate = false;
    answer.version = building->version;
    answer.port = port;
    panels->sendToPanel(answer, ip);
}

Json TouchPanel::generateTPDatabase() const {
    const User* user = context ? context->user() : nullptr;
    const Building* building = getBuilding();
    // The null value is how prepareConfiguration learns that there is nothing to write: it accepts
    // only an object.
    if (!user || !building) return Json();
    const TouchPanelConfig shown = config.value_or(TouchPanelConfig());
    return user->toJson(building, &shown);
}

bool TouchPanel::prepareConfiguration() {
    ItemPort* panels = panelPort();
    const KnxDevice* board = getDevice();
    Json database = generateTPDatabase();
    if (!panels || !board || !database.is_object()) {
        AppLogger::d(QStringLiteral("touch panel %1: no database to write").arg(id));
        return false;
    }
    // The test matters because indexing a JSON object with a missing key would add that key.
    for (const char* key : credentialKeys)
        if (database.contains(key)) database[key] = "";
    const auto path =
        panels->writePanelDatabase(board->uid, QByteArray::fromStdString(database.dump()));
    if (!path) {
        AppLogger::i(QStringLiteral("touch panel %1: database not written").arg(id));
        return false;
    }
    // The path changes only after a successful write, so a failed one leaves the earlier file in
    // use.
    dbFile = *path;
    return true;
}

void TouchPanel::publishToPanel(const std::string& topicSuffix, const Json& payload) const {
    ItemPort* panels = panelPort();
    const KnxDevice* board = getDevice();
    if (!panels || !board) return;
    // The suffix brings its own slash: uid "ab12" with "/TouchPanel" gives the topic
    // "ab12/TouchPanel".
    panels->publish(board->uid + topicSuffix, QByteArray::fromStdString(payload.dump()), *board);
}

void TouchPanel::sendToken() const {
    const User* user = context ? context->user() : nullptr;
    if (!user) return;
    publishToPanel("/TouchPanel", Json{{"token", user->getToken()}});
}

void TouchPanel::sendSyncCommand() const {
    publishToPanel("/TouchPanelSync", Json{{"sync", true}});
}

void TouchPanel::sendComboConfig() const {
    Json telegram = newTelegram(comboConfigCom);
    Json sceneList = Json::array();
    // Ids go out as text here even if the panel reported them as numbers.
    for (const auto& [sceneId, sceneName] : scenes)
        sceneList.push_back(Json{{"id", sceneId}, {"name", sceneName}});
    telegram["scenes"] = std::move(sceneList);
    telegram["favorites"] = favorites;
    sendTelegram(telegram);
}

void TouchPanel::writeOptions(JsonWriter& out) {
    if (!hasOptions()) {
        out.beginObject().endObject();
        return;
    }
    const Json* regions = json::optionalList(*options, "regions");
    // Once there are options, "regions" is required. All checks come before the first write, so a
    // throw leaves nothing half written.
    if (!regions) json::wrongType("regions", "a list");
    for (const Json& region : *regions)
        if (!region.is_object()) json::wrongType("regions", "a list of objects");
    out.beginObject();
    writeOptionOrNull(out, "touchPanel", "touchPanel");
    out.key("regions").beginArray();
    for (const Json& region : *regions) {
        const Json* listedId = json::find(region, "id");
        // Each region shrinks to its id, and one without an id keeps its place as null: [{"id":
        // 4}, {}] becomes [4, null].
        listedId ? out.value(*listedId) : out.null();
    }
    out.endArray().endObject();
}

} // namespace halvoro
