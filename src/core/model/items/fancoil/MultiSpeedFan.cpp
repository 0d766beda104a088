#include "core/model/items/fancoil/MultiSpeedFan.h"

namespace halvoro {

MultiSpeedFan::MultiSpeedFan(const Item& item) : FanCoilCommonInterface(item) {}

} // namespace halvoro
