#include "core/model/items/rgb/RgbSensor.h"

#include "core/model/items/common/ColorJson.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

Json RgbSensor::toJson() const {
    Json json = Sensor::toJson();
    json["onColor"] = rgbJson(onColor);
    json["offColor"] = rgbJson(offColor);
    return json;
}

void RgbSensor::apply(const SensorChange& change) {
    Sensor::apply(change);
    onColor = change.onColor.value_or(onColor);
    offColor = change.offColor.value_or(offColor);
}

} // namespace halvoro
