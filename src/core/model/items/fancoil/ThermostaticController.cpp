#include "core/model/items/fancoil/ThermostaticController.h"

namespace halvoro {

ThermostaticController::ThermostaticController(ItemRecord item)
    : FanCoilCommonInterface(std::move(item)) {}

} // namespace halvoro
