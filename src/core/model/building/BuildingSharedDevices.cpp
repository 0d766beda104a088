/*
 * Gives shared items the board through which they are reached, as listed in a reply from the
 * server. `fillSharedDevices` asks for the reply when it is still needed, and `applySharedDevices`
 * matches its entries to the building's items. Failures are logged rather than passed on, and
 * `onDone` is called when the work ends, with or without boards.
 */
#include "core/model/building/Building.h"
#include "core/model/building/SharedItem.h"
#include "core/model/building/SharedItemDevice.h"
#include "core/model/item/Item.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

#include <algorithm>
#include <stdexcept>

namespace halvoro {

namespace {

// The board of one entry of the server's reply: "building_device_id", or "item_device_id"
// when that is null, looked up in the entry's "devices".
std::shared_ptr<SharedItemDevice> boardOfEntry(const Json& entry) {
    const Json* buildingDevice = json::find(entry, "building_device_id");
    // An id that is absent counts like one that is null, so either way "item_device_id" is read.
    const std::int64_t boardId = buildingDevice && !buildingDevice->is_null()
                                     ? json::requiredInteger(entry, "building_device_id")
                                     : json::requiredInteger(entry, "item_device_id");
    const Json* boards = json::optionalList(entry, "devices");
    if (!boards) throw std::runtime_error("no devices");
    for (const Json& board : *boards) {
        if (json::integer(board, "id") != boardId) continue;
        auto device = std::make_shared<SharedItemDevice>();
        device->id = boardId;
        device->uid = json::requiredText(board, "uid");
        device->pk = json::requiredText(board, "pk");
        return device;
    }
    // Throwing, rather than returning null, lets the caller log the entry and leave the item's
    // `sharedDevice` as it was.
    throw std::runtime_error("board not listed");
}

} // namespace

void Building::applySharedDevices(const QByteArray& body) {
    const Json reply = parseJson(std::string_view(body.constData(), size_t(body.size())));
    const Json* entries = json::optionalList(reply, "sharedItems");
    // This is thrown outside the loop's `try`, so it ends the whole reply and is logged by
    // `fillSharedDevices`.
    if (!entries) throw json::JsonReadError("no \"sharedItems\" list");
    for (const Json& entry : *entries) {
        // The `try` stands inside the loop so that one unreadable entry costs only its own item.
        try {
            const std::int64_t sharingId = json::requiredInteger(entry, "id");
            // An entry carries the id of the sharing, not of the item: entry 5 finds the sharing
            // record 5, and if that has `itemId` 40, item 40 gets the board. Entries without such
            // a record or item are passed over.
            const auto shared = std::find_if(
                sharedItems.begin(), sharedItems.end(),
                [sharingId](const auto& record) { return record && record->id == sharingId; });
            if (shared == sharedItems.end()) continue;
            const auto item = findItem((*shared)->itemId);
            if (!item) continue;
            item->sharedDevice = boardOfEntry(entry);
        } catch (const std::exception& error) {
            AppLogger::d(QStringLiteral("shared item board skipped: %1").arg(error.what()));
        }
    }
}

void Building::fillSharedDevices(const SharedDevicesFetch& fetch, std::function<void()> onDone) {
    // A single item with a board counts as filled, and no further request is made. `onDone` then
    // runs before this method returns, not later as after a fetch.
    const bool alreadyFilled = std::any_of(
        items_.begin(), items_.end(), [](const auto& item) { return item && item->sharedDevice; });
    if (sharedItems.empty() || alreadyFilled) {
        if (onDone) onDone();
        return;
    }
    // The account may be replaced while the server answers: then the reply has nowhere to go.
    std::weak_ptr<Building> self = weak_from_this();
    fetch(id, [self, onDone = std::move(onDone)](std::optional<QByteArray> body) {
        // The lock keeps the building alive while the reply is applied. If it is already gone the
        // body is dropped, yet `onDone` still runs.
        const auto building = self.lock();
        try {
            if (!body) throw std::runtime_error("no reply");
            if (building) building->applySharedDevices(*body);
        } catch (const std::exception& error) {
            AppLogger::d(QStringLiteral("shared item boards not filled: %1").arg(error.what()));
        }
        if (onDone) onDone();
    });
}

} // namespace halvoro
