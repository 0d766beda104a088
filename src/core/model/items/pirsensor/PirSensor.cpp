#include "core/model/items/pirsensor/PirSensor.h"

namespace halvoro {

PirSensor::PirSensor(const Item& item) : Item(item) {}

} // namespace halvoro
