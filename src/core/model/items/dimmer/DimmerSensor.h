#pragma once

#include "core/model/items/common/Sensor.h"

namespace halvoro {

// The presence-sensor link of a dimmer, with the brightness at presence and at absence.
class DimmerSensor : public Sensor {
public:
    std::int64_t onBr = 100;
    std::int64_t offBr = 0;

    // {"id", "st", "timeout", "on_br", "off_br"}.
    Json toJson() const override;
    void apply(const SensorChange& change) override;
    // Takes "st", "id", "timeout", "on_br" and "off_br" of a board's "sen", each required, in
    // that order; a link without a sensor is never active. Throws json::JsonReadError at the
    // first missing or mistyped key, the keys before it taken.
    void read(const Json& sen);
};

} // namespace halvoro
