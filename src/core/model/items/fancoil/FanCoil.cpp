#include "core/model/items/fancoil/FanCoil.h"

namespace halvoro {

FanCoil::FanCoil(const Item& item) : FanCoilCommonInterface(item) {}

} // namespace halvoro
