#include "core/model/items/coolerkey/CoolerKey.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

CoolerKey::CoolerKey(ItemRecord item) : Item(std::move(item)) {}

void CoolerKey::writeOptions(JsonWriter& out) {
    out.beginObject();
    writeOptionOrNull(out, "id", "key_item_id");
    out.endObject();
}

} // namespace halvoro
