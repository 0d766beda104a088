#pragma once

#include "ui/building/BuildingActionBar.h"
#include "ui/items/common/ItemDialog.h"

class QWidget;

namespace halvoro {

class Building;

// Opens over `from`'s window what an entry of the building's feature menu leads to when it is an
// item's dialog: the power manager (the first voltage protector's) and temperature and humidity
// (the first thermostat's, as the building lists its items). False, and nothing opened, for
// any other feature or a building without such an item.
bool openItemFeature(BuildingFeature feature, QWidget* from, const Building& building,
                     const ItemDialogContext& context);

} // namespace halvoro
