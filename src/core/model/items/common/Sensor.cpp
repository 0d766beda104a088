/*
 * Holds the part of a sensor link that is common to its subclasses, which extend both methods.
 */
#include "core/model/items/common/Sensor.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Json Sensor::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["st"] = st;
    json["timeout"] = timeout;
    return json;
}

void Sensor::apply(const SensorChange& change) {
    // A given 0 counts as a value and replaces the id.
    id = change.sensorId.value_or(id);
    st = change.status.value_or(st);
    timeout = change.timeout.value_or(timeout);
}

} // namespace halvoro
