/*
 * Fills the sensor link field by field, so a throw midway leaves new and old values mixed.
 */
#include "core/model/items/fan/FanSensor.h"

#include "core/support/JsonRead.h"

namespace halvoro {

void FanSensor::read(const Json& sen) {
    id = json::requiredInteger(sen, "id");
    st = json::requiredInteger(sen, "st");
    timeout = json::requiredInteger(sen, "timeout");
}

} // namespace halvoro
