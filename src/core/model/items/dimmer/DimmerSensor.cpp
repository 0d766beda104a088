/*
 * Extends the common sensor link with two brightness levels, sent under "on_br" and "off_br".
 */
#include "core/model/items/dimmer/DimmerSensor.h"

#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

namespace halvoro {

Json DimmerSensor::toJson() const {
    Json json = Sensor::toJson();
    json["on_br"] = onBr;
    json["off_br"] = offBr;
    return json;
}

void DimmerSensor::apply(const SensorChange& change) {
    // The base takes the sensor id, status and timeout, leaving the levels to this class.
    Sensor::apply(change);
    onBr = change.onBr.value_or(onBr);
    offBr = change.offBr.value_or(offBr);
}

void DimmerSensor::read(const Json& sen) {
    st = json::requiredInteger(sen, "st");
    id = json::requiredInteger(sen, "id");
    timeout = json::requiredInteger(sen, "timeout");
    onBr = json::requiredInteger(sen, "on_br");
    offBr = json::requiredInteger(sen, "off_br");
    // Runs after all keys are read, so a report of id 0 with st 1 ends with st 0.
    if (id == 0) st = 0;
}

} // namespace halvoro
