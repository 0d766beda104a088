#include "core/model/items/remote/UniversalRFRemote.h"

namespace halvoro {

UniversalRFRemote::UniversalRFRemote(const Item& item) : UniversalRemote(item) {}

} // namespace halvoro
