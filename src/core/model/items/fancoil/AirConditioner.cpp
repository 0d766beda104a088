#include "core/model/items/fancoil/AirConditioner.h"

#include "core/support/JsonRead.h"

namespace halvoro {

AirConditioner::AirConditioner(const Item& item) : FanCoilCommonInterface(item) {
    if (hasOptions()) minSpeed = json::integer(*options, "min_speed");
}

} // namespace halvoro
