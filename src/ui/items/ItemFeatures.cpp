#include "ui/items/ItemFeatures.h"

#include "core/model/building/Building.h"
#include "core/model/items/thermostat/Thermostat.h"
#include "ui/items/power/PowerDialog.h"
#include "ui/items/thermostat/ThermostatDialog.h"

namespace halvoro {
namespace {

bool openFirstThermostat(const Building& building, QWidget* from,
                         const ItemDialogContext& context) {
    for (const auto& item : building.items())
        if (auto thermostat = std::dynamic_pointer_cast<Thermostat>(item)) {
            DialogRoute::open(from, new ThermostatDialog(thermostat, context));
            return true;
        }
    return false;
}

} // namespace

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
