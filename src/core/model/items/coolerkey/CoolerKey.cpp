/*
 * Writes a cooler key's options out again, with the server's "key_item_id" under the shorter name
 * "id".
 */
#include "core/model/items/coolerkey/CoolerKey.h"

#include "core/model/item/ItemKind.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

HALVORO_ITEM_KIND(coolerKey, CoolerKey);

CoolerKey::CoolerKey(ItemRecord item) : Item(std::move(item)) {}

void CoolerKey::writeOptions(JsonWriter& out) {
    out.beginObject();
    writeOptionOrNull(out, "id", "key_item_id");
    out.endObject();
}

} // namespace halvoro
