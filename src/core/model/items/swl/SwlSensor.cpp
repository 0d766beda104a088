/*
 * Fills a presence-sensor link from a board report.
 */
#include "core/model/items/swl/SwlSensor.h"

#include "core/support/JsonRead.h"

namespace halvoro {

void SwlSensor::read(const Json& sen) {
    id = json::requiredInteger(sen, "id");
    // With id 0, "st" is not looked up and may be missing.
    st = id == 0 ? 0 : json::requiredInteger(sen, "st");
    timeout = json::requiredInteger(sen, "timeout");
}

} // namespace halvoro
