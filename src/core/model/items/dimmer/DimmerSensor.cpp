#include "core/model/items/dimmer/DimmerSensor.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Json DimmerSensor::toJson() const {
    Json json = Sensor::toJson();
    json["on_br"] = onBr;
    json["off_br"] = offBr;
    return json;
}

void DimmerSensor::apply(const SensorChange& change) {
    Sensor::apply(change);
    onBr = change.onBr.value_or(onBr);
    offBr = change.offBr.value_or(offBr);
}

} // namespace halvoro
