#pragma once

#include "core/model/items/common/Sensor.h"

namespace halvoro {

// The presence-sensor link of a switched light (and of a door): {"id", "st", "timeout"}.
class SwlSensor : public Sensor {
public:
    // Takes "id", then "st" (only for a link with a sensor: one without is never active), then
    // "timeout" of a board's "sen", each a required integer. Throws json::JsonReadError at the
    // first missing or mistyped key, the keys before it taken.
    void read(const Json& sen);
};

} // namespace halvoro
