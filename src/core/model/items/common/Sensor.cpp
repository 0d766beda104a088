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

} // namespace halvoro
