#pragma once

#include "core/model/items/fancoil/FanCoilCommonInterface.h"

namespace halvoro {

// An air conditioner.
class AirConditioner : public FanCoilCommonInterface {
public:
    // Reads the options' "min_speed"; throws when it is not an integer.
    explicit AirConditioner(ItemRecord item);

    std::int64_t minSpeed = 0;
};

} // namespace halvoro
