#pragma once

#include "core/model/items/common/Sensor.h"

namespace halvoro {

// The presence-sensor link of a fan: {"id", "st", "timeout"}.
class FanSensor : public Sensor {
public:
    // Takes "id", "st" and "timeout" of a board's "sen", each a required integer. Throws
    // json::JsonReadError at the first missing or mistyped key, the keys before it taken.
    void read(const Json& sen);
};

} // namespace halvoro
