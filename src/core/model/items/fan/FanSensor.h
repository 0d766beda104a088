#pragma once

#include "core/model/items/common/Sensor.h"

namespace halvoro {

// The presence-sensor link of a fan: {"id", "st", "timeout"}.
class FanSensor : public Sensor {};

} // namespace halvoro
