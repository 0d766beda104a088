/*
 * Adds the two colour temperatures to a dimmer's sensor link; each method lets DimmerSensor handle
 * its own part first, then treats the temperatures.
 */
#include "core/model/items/newlight/NewLightSensor.h"

#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

namespace halvoro {

Json NewLightSensor::toJson() const {
    Json json = DimmerSensor::toJson();
    json["on_temp"] = onTemp;
    json["off_temp"] = offTemp;
    return json;
}

void NewLightSensor::apply(const SensorChange& change) {
    DimmerSensor::apply(change);
    // A temperature the change leaves out keeps its present value.
    onTemp = change.onTemp.value_or(onTemp);
    offTemp = change.offTemp.value_or(offTemp);
}

void NewLightSensor::read(const Json& sen) {
    DimmerSensor::read(sen);
    onTemp = json::requiredInteger(sen, "on_temp");
    offTemp = json::requiredInteger(sen, "off_temp");
}

} // namespace halvoro
