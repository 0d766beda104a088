#include "core/model/items/powersensor/PowerSensor.h"

namespace halvoro {

PowerSensor::PowerSensor(const Item& item) : Item(item) {}

} // namespace halvoro
