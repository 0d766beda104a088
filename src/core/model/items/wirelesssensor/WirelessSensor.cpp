/*
 * Pairs the wirelessSensor kind with its class, whose constructor moves the record into Item.
 */
#include "core/model/items/wirelesssensor/WirelessSensor.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(wirelessSensor, WirelessSensor);

WirelessSensor::WirelessSensor(ItemRecord item) : Item(std::move(item)) {}

} // namespace halvoro
