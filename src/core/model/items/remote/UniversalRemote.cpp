#include "core/model/items/remote/UniversalRemote.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

UniversalRemote::UniversalRemote(const Item& item) : Item(item) {}

UniversalRemote::~UniversalRemote() = default;

JsonValue UniversalRemote::generateOptions() {
    return Json::object();
}

} // namespace halvoro
