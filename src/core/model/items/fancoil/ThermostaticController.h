#pragma once

#include "core/model/items/fancoil/FanCoilCommonInterface.h"

namespace halvoro {

// A thermostatic controller.
class ThermostaticController : public FanCoilCommonInterface {
public:
    explicit ThermostaticController(const Item& item);
};

} // namespace halvoro
