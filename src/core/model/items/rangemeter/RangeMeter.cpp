#include "core/model/items/rangemeter/RangeMeter.h"

namespace halvoro {

RangeMeter::RangeMeter(const Item& item) : Item(item) {}

} // namespace halvoro
