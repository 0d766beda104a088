#include "core/model/items/fancoil/FanCoil.h"

namespace halvoro {

FanCoil::FanCoil(ItemRecord item) : FanCoilCommonInterface(std::move(item)) {}

} // namespace halvoro
