#include "core/model/items/wirelesssensor/WirelessSensor.h"

namespace halvoro {

WirelessSensor::WirelessSensor(ItemRecord item) : Item(std::move(item)) {}

} // namespace halvoro
