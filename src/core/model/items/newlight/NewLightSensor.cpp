#include "core/model/items/newlight/NewLightSensor.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Json NewLightSensor::toJson() const {
    Json json = DimmerSensor::toJson();
    json["on_temp"] = onTemp;
    json["off_temp"] = offTemp;
    return json;
}

} // namespace halvoro
