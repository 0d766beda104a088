// Recording item telegrams into a scene, part of Scenario, and the one place that decides what
// a building records (Building::recordsTelegram).
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace halvoro {
namespace {

// The value under `key`, null when absent.
Json valueOf(const Json& packet, const char* key) {
    const Json* found = json::find(packet, key);
    return found ? *found : Json();
}

// The type is tested before the value is taken, so a number stored as text does not match: "12" is
// not 12.
bool holdsInteger(const Json& packet, const char* key, std::int64_t value) {
    const Json* found = json::find(packet, key);
    return found && found->is_number_integer() && found->get<std::int64_t>() == value;
}

// A remote's id read as the integer its key packets carry; none for an id that is not one.
std::optional<std::int64_t> remoteNumber(const std::string& remoteId) {
    std::int64_t number = 0;
    const auto [end, error] =
        std::from_chars(remoteId.data(), remoteId.data() + remoteId.size(), number);
    // from_chars stops at the first character that is no digit, so "12a" yields 12 without an
    // error; only the test of `end` refuses it. An empty id and one too large for 64 bits come
    // back as errors.
    if (error != std::errc() || end != remoteId.data() + remoteId.size()) return std::nullopt;
    return number;
}

// A key code of the virtual remote whose id reads as `remoteNumber`.
bool isKeyOf(const Json& packet, std::int64_t remoteNumber) {
    return packet.is_object() && holdsInteger(packet, "remoteId", remoteNumber);
}

bool isPacketOf(const Json& packet, std::int64_t itemId) {
    return holdsInteger(packet, "id", itemId);
}

// An absent key compares as null, so two packets of one item that both lack "com" count as the
// same command, and the later replaces the earlier.
bool sameItemAndCommand(const Json& stored, const Json& packet) {
    return stored.is_object() && valueOf(stored, "id") == valueOf(packet, "id") &&
           valueOf(stored, "com") == valueOf(packet, "com");
}

bool isEntryOf(const std::shared_ptr<ScenarioMusic>& entry, std::int64_t playerId,
               std::int64_t port) {
    return entry && entry->id == playerId && entry->port == port;
}

// Shows `item` as its board last reported it and redraws it: kinds redraw only for a change,
// and the scene's mark must go in any case.
void showUnrecorded(Item& item) {
    try {
        item.onUpdateItem(Json::object());
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("unable to redraw item %1: %2").arg(item.id).arg(error.what()));
    }
    // Outside the try block, so the item is redrawn even when onUpdateItem threw.
    item.updateViews();
}

} // namespace

// True means the recording has dealt with the command, either by keeping its packets or by
// dropping a question. Outside scenario mode, and for commands other than telegrams, nothing is
// touched. `scenario` is used without a null check, so it must be set whenever `scenarioMode` is
// on.
bool Building::recordsTelegram(const Command& command) const {
    if (!scenarioMode) return false;
    const auto* telegrams = dynamic_cast<const COMM_BR_SEND_TELEGRAM*>(&command);
    if (!telegrams) return false;
    // A question (a light's schedules, an item's full state) is no part of a scene, and its
    // answer would find the recording building taking no board states: it is dropped.
    if (telegrams->onlyAsks) return true;
    try {
        scenario->handlePackets(telegrams->packets, this);
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("scene recording failed: %1").arg(error.what()));
    }
    // Also reached after a failure: packets kept before it stay in the scene, the rest of the
    // command is not recorded.
    return true;
}

void Scenario::handlePackets(const std::vector<Json>& received, const KnxDevice& device) {
    handlePackets(received, device.building);
}

// `received` must not be this scene's own `packets`, since the loop erases from that list and
// appends to it.
void Scenario::handlePackets(const std::vector<Json>& received, const Building* building) {
    for (const Json& packet : received) {
        // With commands 1, 2 and 1 again for item 5, the first packet goes and the list ends as 2,
        // 1. Key codes skip this step because pressing the same key twice is two steps of the
        // scene.
        if (!json::find(packet, "remoteId"))
            std::erase_if(packets,
                          [&](const Json& stored) { return sameItemAndCommand(stored, packet); });
        packets.push_back(packet);
        // A packet without an integer "id" throws here, which also leaves the packets after it
        // unrecorded.
        updateItem(json::requiredInteger(packet, "id"), packet, building);
    }
}

void Scenario::loadPacketsToItems(const Building* building) const {
    for (const Json& packet : packets) {
        // Entries may be null, so the object test comes before the lookup. Unlike handlePackets, a
        // bad packet does not stop the ones after it.
        const Json* itemId = packet.is_object() ? json::find(packet, "id") : nullptr;
        if (!itemId || !itemId->is_number_integer()) {
            AppLogger::d(QStringLiteral("unable load to item: %1")
                             .arg(QString::fromStdString(packet.dump())));
            continue;
        }
        updateItem(itemId->get<std::int64_t>(), packet, building);
    }
}

void Scenario::removePackets(Item& item) {
    std::erase_if(packets, [&item](const Json& packet) { return isPacketOf(packet, item.id); });
    showUnrecorded(item);
}

void Scenario::removeRemotePackets(const std::string& remoteId, Item& remoteItem) {
    removeRemotePackets(remoteId);
    showUnrecorded(remoteItem);
}

void Scenario::removeRemotePackets(const std::string& remoteId) {
    // An id that is not an integer can match no key packet, so nothing is removed.
    if (const auto number = remoteNumber(remoteId))
        std::erase_if(packets, [number](const Json& packet) { return isKeyOf(packet, *number); });
}

bool Scenario::holdsRemotePackets(const std::string& remoteId) const {
    const auto number = remoteNumber(remoteId);
    return number && std::any_of(packets.begin(), packets.end(),
                                 [number](const Json& packet) { return isKeyOf(packet, *number); });
}

void Scenario::remove(Item& item) {
    item.playsMusic() ? removeMusic(item) : removePackets(item);
}

void Scenario::removeMusic(Item& player) {
    // Both id and port must match: an entry of the same player on another port stays. For a music
    // player, `on` is the port.
    std::erase_if(music,
                  [&player](const auto& entry) { return isEntryOf(entry, player.id, player.on); });
    // Done before the redraw, so `hasMusic` already agrees with `music` when the player's views
    // update.
    rebuildHasMusic();
    player.updateViews();
}

void Scenario::syncMusic(std::shared_ptr<ScenarioMusic> entry) {
    if (!entry) return;
    // `entry` is held by value, so erasing an earlier place of the very same object in the list
    // does not destroy it before it is added again.
    std::erase_if(music,
                  [&entry](const auto& kept) { return isEntryOf(kept, entry->id, entry->port); });
    music.push_back(std::move(entry));
    rebuildHasMusic();
}

// Looks at the id alone, so for a player with entries on two ports the port is not considered;
// hasCommandOf does consider it.
std::shared_ptr<ScenarioMusic> Scenario::musicOf(std::int64_t playerId) const {
    const auto found = std::find_if(music.begin(), music.end(), [playerId](const auto& entry) {
        return entry && entry->id == playerId;
    });
    return found == music.end() ? nullptr : *found;
}

// Has to follow each change of `music` made here. Null entries are skipped and ids may repeat:
// entries for player 7 on port 1, null, and player 7 on port 2 give 7, 7.
void Scenario::rebuildHasMusic() {
    hasMusic.clear();
    for (const auto& entry : music)
        if (entry) hasMusic.push_back(entry->id);
}

bool Scenario::hasCommandOf(const Item& item) const {
    if (item.playsMusic())
        return std::any_of(music.begin(), music.end(), [&item](const auto& entry) {
            return isEntryOf(entry, item.id, item.on);
        });
    return std::any_of(packets.begin(), packets.end(),
                       [&item](const Json& packet) { return isPacketOf(packet, item.id); });
}

void Scenario::updateItem(std::int64_t id, const Json& packet, const Building* building) {
    // Without a building there is nothing to show, but handlePackets has kept the packet by then,
    // so recording still works.
    if (!building) return;
    const auto item =
        std::find_if(building->items().begin(), building->items().end(),
                     [id](const auto& candidate) { return candidate && candidate->id == id; });
    if (item == building->items().end()) return;
    try {
        (*item)->onUpdateItem(packet);
    } catch (const std::exception& error) {
        // The exception ends here, so one failing item does not keep handlePackets or
        // loadPacketsToItems from going on to the next packet.
        AppLogger::d(QStringLiteral("unable load to item %1: %2").arg(id).arg(error.what()));
    }
}

} // namespace halvoro
