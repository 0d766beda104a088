#include "core/model/items/coolerkey/CoolerKey.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

CoolerKey::CoolerKey(const Item& item) : Item(item) {}

JsonValue CoolerKey::generateOptions() {
    return Json{{"id", optionOrNull("key_item_id")}};
}

} // namespace halvoro
