#include "core/model/items/security/SecurityZone.h"

#include "core/model/building/Building.h"
#include "core/model/items/pirsensor/PirSensor.h"
#include "core/support/JsonRead.h"

namespace halvoro {

SecurityZone SecurityZone::fromJson(const Json& json) {
    return {{json::requiredInteger(json, "sensor_id"), json::integer(json, "status")}, false};
}

void SecurityZone::writeDB(JsonWriter& out, const Building& building) const {
    const auto sensor = getSensor(building);
    out.beginObject().member("id", id).member("port", sensor ? sensor->on : 0).endObject();
}

std::shared_ptr<PirSensor> SecurityZone::getSensor(const Building& building) const {
    return std::dynamic_pointer_cast<PirSensor>(building.findItem(id));
}

} // namespace halvoro
