#include "core/model/items/dimmer/DimmerSensor.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Json DimmerSensor::toJson() const {
    Json json = Sensor::toJson();
    json["on_br"] = onBr;
    json["off_br"] = offBr;
    return json;
}

} // namespace halvoro
