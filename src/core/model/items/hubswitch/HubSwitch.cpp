/*
 * Models an item that ignores board messages and whose work lies in writing its options. Each
 * device id in the stored list is looked up in the building and written out with that board's
 * address.
 */
#include "core/model/items/hubswitch/HubSwitch.h"

#include "core/model/board/BoardLookup.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/item/ItemKind.h"
#include "core/support/JsonRead.h"

#include <stdexcept>

namespace halvoro {

HALVORO_ITEM_KIND(hubSwitch, HubSwitch);

HubSwitch::HubSwitch(ItemRecord item) : Item(std::move(item)) {}

void HubSwitch::onUpdateItem(const Json&, const Command*) {}

std::span<const std::string_view> HubSwitch::messageKeys() const {
    return {};
}

void HubSwitch::writeOptions(JsonWriter& out) {
    const Json* entries = json::optionalList(optionsObject(), "devices");
    if (!entries) json::wrongType("devices", "a list");
    const Building* building = getBuilding();
    // The list and the building are checked before anything is written. An entry that fails inside
    // the loop throws with the object and the array still open in `out`, so the output is then
    // incomplete.
    if (!building) throw std::runtime_error("hub switch without building");
    out.beginObject().key("devices").beginArray();
    for (const Json& entry : *entries) {
        const std::int64_t boardId = json::requiredInteger(entry, "device_id");
        const KnxDevice* board = findBoard(*building, boardId);
        if (!board) throw std::runtime_error("hub switch names a missing board");
        out.beginObject().member("id", boardId).member("add", board->address).endObject();
    }
    out.endArray().endObject();
}

} // namespace halvoro
