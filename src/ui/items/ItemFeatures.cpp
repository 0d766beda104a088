/*
 * Routes two entries of the building's feature menu to the openers of their item dialogs and
 * passes back what those return; every other feature gives false.
 */
#include "ui/items/ItemFeatures.h"

#include "ui/items/power/PowerDialog.h"
#include "ui/items/thermostat/ThermostatDialog.h"

namespace halvoro {

bool openItemFeature(BuildingFeature feature, QWidget* from, const Building& building,
                     const ItemDialogContext& context) {
    switch (feature) {
    case BuildingFeature::PowerManager:
        return openPowerManager(building, from, context);
    case BuildingFeature::TempAndHum:
        return openFirstThermostat(building, from, context);
    default:
        return false;
    }
}

} // namespace halvoro
