/*
 * Adds on_temp and off_temp to the JSON that the dimmer sensor builds.
 */
#include "core/items/newlight/NewLightSensor.h"

#include <nlohmann/json.hpp>

namespace halvoro {

Json NewLightSensor::toJson() const {
    Json json = DimmerSensor::toJson();
    json["on_temp"] = onTemp;
    json["off_temp"] = offTemp;
    return json;
}

} // namespace halvoro
