/*
 * Writes the meter's id and percentage into a fresh JSON object.
 */
#include "core/items/levelmeter/LevelMeterSensor.h"

#include <nlohmann/json.hpp>

namespace halvoro {

Json LevelMeterSensor::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["percentage"] = percentage;
    return json;
}

} // namespace halvoro
