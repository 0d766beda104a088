#pragma once

#include "core/model/items/fancoil/FanCoilCommonInterface.h"

namespace halvoro {

// A thermostatic controller.
class ThermostaticController : public FanCoilCommonInterface {
public:
    explicit ThermostaticController(ItemRecord item);
};

} // namespace halvoro
