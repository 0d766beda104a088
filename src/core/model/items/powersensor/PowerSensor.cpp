/*
 * Gives the sensor its item kind and passes its record to `Item`.
 */
#include "core/model/items/powersensor/PowerSensor.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(powerSensor, PowerSensor);

PowerSensor::PowerSensor(ItemRecord item) : Item(std::move(item)) {}

} // namespace halvoro
