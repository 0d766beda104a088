#include "core/model/items/security/SecurityZone.h"

#include "core/model/building/Building.h"
#include "core/model/items/pirsensor/PirSensor.h"
#include "core/support/JsonRead.h"

namespace halvoro {

SecurityZone SecurityZone::fromJson(const Json& json) {
    return {{json::requiredInteger(json, "sensor_id"), json::integer(json, "status")}, false};
}

Json SecurityZone::toDBJson(const Building& building) const {
    const auto sensor = getSensor(building);
    Json json = Json::object();
    json["id"] = id;
    json["port"] = sensor ? sensor->on : 0;
    return json;
}

std::shared_ptr<PirSensor> SecurityZone::getSensor(const Building& building) const {
    return std::dynamic_pointer_cast<PirSensor>(building.findItem(id));
}

} // namespace halvoro
