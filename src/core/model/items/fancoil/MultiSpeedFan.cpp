#include "core/model/items/fancoil/MultiSpeedFan.h"

namespace halvoro {

MultiSpeedFan::MultiSpeedFan(ItemRecord item) : FanCoilCommonInterface(std::move(item)) {}

} // namespace halvoro
