/*
 * Writes a wall key's options as JSON. The item the key drives is looked up first, because it
 * decides whether the cooler's two channels are written or just the key type.
 */
#include "core/model/items/key/HvKey.h"

#include "core/model/building/Building.h"
#include "core/model/item/ItemKind.h"
#include "core/support/JsonRead.h"

#include <stdexcept>

namespace halvoro {

HALVORO_ITEM_KIND(key, HvKey);

HvKey::HvKey(ItemRecord item) : Item(std::move(item)) {}

void HvKey::writeOptions(JsonWriter& out) {
    if (!hasOptions()) {
        out.beginObject().endObject();
        return;
    }
    const Json keyItemId = optionOrNull("key_item_id");
    const Building* building = getBuilding();
    const auto target = building && keyItemId.is_number_integer()
                            ? building->findItem(keyItemId.get<std::int64_t>())
                            : nullptr;
    // Thrown before the object is opened, so a key without a target leaves nothing half written in
    // `out`.
    if (!target) throw std::runtime_error("key " + std::to_string(id) + " drives no item");
    out.beginObject().member("id", keyItemId);
    if (target->keyedAsCooler()) {
        const auto channelOr = [this, &out](std::string_view name, std::string_view key,
                                            std::int64_t offset) {
            const Json* value = option(key);
            out.key(name);
            // A null option counts as a missing one. With `on` 3 and neither option set, "fast" is
            // 4 and "pump" is 5.
            value && !value->is_null() ? out.value(*value) : out.value(on + offset);
        };
        out.member("key_type", "cooler");
        channelOr("fast", "cooler_fast", 1);
        channelOr("pump", "cooler_pump", 2);
    } else {
        writeOptionOrNull(out, "key_type", "key_type");
    }
    out.endObject();
}

} // namespace halvoro
