/*
 * Gives one tank probe as a JSON object of its input and height.
 */
#include "core/model/items/levelmeter/LevelMeterSensor.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Json LevelMeterSensor::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["percentage"] = percentage;
    return json;
}

} // namespace halvoro
