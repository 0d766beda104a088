#pragma once

#include "core/model/item/Color.h"
#include "core/model/items/common/Sensor.h"

namespace halvoro {

// The presence-sensor link of an RGB light, with the colours at presence and at absence.
class RgbSensor : public Sensor {
public:
    Color onColor = colors::white;
    Color offColor = colors::black;

    // {"id", "st", "timeout", "onColor": {"r", "g", "b"}, "offColor": {"r", "g", "b"}}.
    Json toJson() const override;
    void apply(const SensorChange& change) override;
};

} // namespace halvoro
