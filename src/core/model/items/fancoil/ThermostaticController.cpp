#include "core/model/items/fancoil/ThermostaticController.h"

namespace halvoro {

ThermostaticController::ThermostaticController(const Item& item) : FanCoilCommonInterface(item) {}

} // namespace halvoro
