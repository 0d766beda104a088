#include "core/model/items/wirelesssensor/WirelessSensor.h"

namespace halvoro {

WirelessSensor::WirelessSensor(const Item& item) : Item(item) {}

} // namespace halvoro
