// Recording item telegrams into a scene, part of Scenario, and the one place that decides what
// a building records (Building::recordsTelegram).
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "core/protocol/Command.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <algorithm>

namespace halvoro {
namespace {

// The value under `key`, null when absent.
Json valueOf(const Json& packet, const char* key) {
    const Json* found = json::find(packet, key);
    return found ? *found : Json();
}

bool isPacketOf(const Json& packet, std::int64_t itemId) {
    const Json* id = json::find(packet, "id");
    return id && id->is_number_integer() && id->get<std::int64_t>() == itemId;
}

bool sameItemAndCommand(const Json& stored, const Json& packet) {
    return stored.is_object() && valueOf(stored, "id") == valueOf(packet, "id") &&
           valueOf(stored, "com") == valueOf(packet, "com");
}

} // namespace

bool Building::recordsTelegram(const Command& command) const {
    if (!scenarioMode || command.commandType() != CommandTypes::COMM_BR_SEND_TELEGRAM) return false;
    try {
        const Json json = command.toJson();
        const Json* packets = json::find(json, "packets");
        scenario->handlePackets(packets && packets->is_array() ? packets->get<std::vector<Json>>()
                                                               : std::vector<Json>(),
                                this);
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("scene recording failed: %1").arg(error.what()));
    }
    return true;
}

void Scenario::handlePackets(const std::vector<Json>& received, const KnxDevice& device) {
    handlePackets(received, device.building);
}

void Scenario::handlePackets(const std::vector<Json>& received, const Building* building) {
    for (const Json& packet : received) {
        if (!json::find(packet, "remoteId"))
            std::erase_if(packets,
                          [&](const Json& stored) { return sameItemAndCommand(stored, packet); });
        packets.push_back(packet);
        updateItem(json::requiredInteger(packet, "id"), packet, building);
    }
}

void Scenario::removePackets(Item& item) {
    std::erase_if(packets, [&item](const Json& packet) { return isPacketOf(packet, item.id); });
    // An empty update shows the item as its board last reported it; the redraw is ours, since
    // kinds redraw only for a change and the scene's mark must go in any case.
    try {
        item.onUpdateItem(Json::object());
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("unable to redraw item %1: %2").arg(item.id).arg(error.what()));
    }
    item.updateViews();
}

void Scenario::remove(Item& item) {
    item.playsMusic() ? removeMusic(item) : removePackets(item);
}

void Scenario::removeMusic(Item& player) {
    std::erase_if(music,
                  [&player](const auto& entry) { return entry && entry->port == player.on; });
    std::erase(hasMusic, player.id);
    player.updateViews();
}

bool Scenario::hasCommandOf(const Item& item) const {
    if (item.playsMusic())
        return std::any_of(music.begin(), music.end(),
                           [&item](const auto& entry) { return entry && entry->port == item.on; });
    return std::any_of(packets.begin(), packets.end(),
                       [&item](const Json& packet) { return isPacketOf(packet, item.id); });
}

void Scenario::updateItem(std::int64_t id, const Json& packet, const Building* building) {
    if (!building) return;
    const auto item =
        std::find_if(building->items().begin(), building->items().end(),
                     [id](const auto& candidate) { return candidate && candidate->id == id; });
    if (item == building->items().end()) return;
    try {
        (*item)->onUpdateItem(packet);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("unable load to item %1: %2").arg(id).arg(error.what()));
    }
}

} // namespace halvoro
