#include "core/model/items/remote/UniversalRFRemote.h"

namespace halvoro {

UniversalRFRemote::UniversalRFRemote(ItemRecord item) : UniversalRemote(std::move(item)) {}

} // namespace halvoro
