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
    // A board's "sen": all five keys required, the colours taken opaque; a link without a
    // sensor is never active. Throws json::JsonReadError at the first missing or mistyped key.
    static RgbSensor fromJson(const Json& sen);
};

} // namespace halvoro
