#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/sensors/SensorPictures.h"

namespace halvoro {

void registerSensorsUi(ItemPresenterTable& table, const ItemScreenParts&) {
    table.add(ItemTypes::fireDetector, makeFireDetectorPresenter());
    table.add(ItemTypes::pirSensor, makePirSensorPresenter());
    table.add(ItemTypes::wirelessSensor, makeWirelessSensorPresenter());
}

} // namespace halvoro
