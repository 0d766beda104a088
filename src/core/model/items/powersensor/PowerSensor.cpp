#include "core/model/items/powersensor/PowerSensor.h"

namespace halvoro {

PowerSensor::PowerSensor(ItemRecord item) : Item(std::move(item)) {}

} // namespace halvoro
