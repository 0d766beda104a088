#pragma once

#include "core/model/items/dimmer/DimmerSensor.h"

namespace halvoro {

// The presence-sensor link of a tunable-white light: a dimmer's link plus the colour
// temperatures (0 to 200) at presence and at absence.
class NewLightSensor : public DimmerSensor {
public:
    std::int64_t onTemp = 100;
    std::int64_t offTemp = 100;

    // {"id", "st", "timeout", "on_br", "off_br", "on_temp", "off_temp"}.
    Json toJson() const override;
    void apply(const SensorChange& change) override;
    // Takes a dimmer's keys of a board's "sen", then "on_temp" and "off_temp", each required, in
    // that order, in place. Throws json::JsonReadError at the first missing or mistyped key, the
    // keys before it taken.
    void read(const Json& sen);
};

} // namespace halvoro
