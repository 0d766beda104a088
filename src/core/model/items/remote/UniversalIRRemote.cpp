#include "core/model/items/remote/UniversalIRRemote.h"

namespace halvoro {

UniversalIRRemote::UniversalIRRemote(ItemRecord item) : UniversalRemote(std::move(item)) {}

} // namespace halvoro
