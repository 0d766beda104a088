/*
 * Adds the two colours to what Sensor writes and changes, and reads a whole link from a board's
 * message.
 */
#include "core/model/items/rgb/RgbSensor.h"

#include "core/model/items/common/ColorJson.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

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

RgbSensor RgbSensor::fromJson(const Json& sen) {
    // Filled apart from any existing link, so a key that throws leaves the caller's sensor as it
    // was.
    RgbSensor read;
    read.id = json::requiredInteger(sen, "id");
    read.st = json::requiredInteger(sen, "st");
    read.timeout = json::requiredInteger(sen, "timeout");
    read.onColor = opaqueColorIn(sen, "onColor");
    read.offColor = opaqueColorIn(sen, "offColor");
    // A message with id 0 and st 1 is read as st 0.
    if (read.id == 0) read.st = 0;
    return read;
}

} // namespace halvoro
