#include "core/model/items/remote/UniversalIRRemote.h"

namespace halvoro {

UniversalIRRemote::UniversalIRRemote(const Item& item) : UniversalRemote(item) {}

} // namespace halvoro
