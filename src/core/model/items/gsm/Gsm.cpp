#include "core/model/items/gsm/Gsm.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Gsm::Gsm(const Item& item) : Item(item) {
    if (const Json* number = option("mobile"); number && number->is_string())
        mobile = number->get<std::string>();
}

JsonValue Gsm::generateOptions() {
    return Json::object();
}

} // namespace halvoro
