#include "core/model/items/outlet/Outlet.h"

namespace halvoro {

Outlet::Outlet(const Item& item) : Item(item) {}

} // namespace halvoro
