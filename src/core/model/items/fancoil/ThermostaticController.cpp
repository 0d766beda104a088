/*
 * Ties the thermostatic controller kind to the shared unit model, which does all the reporting and
 * command work.
 */
#include "core/model/items/fancoil/ThermostaticController.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(thermostaticController, ThermostaticController);

ThermostaticController::ThermostaticController(ItemRecord item)
    : FanCoilCommonInterface(std::move(item)) {}

} // namespace halvoro
