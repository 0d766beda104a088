#pragma once

#include "core/model/items/common/Sensor.h"

namespace halvoro {

// The presence-sensor link of a switched light (and of a door): {"id", "st", "timeout"}.
class SwlSensor : public Sensor {};

} // namespace halvoro
