#include "core/model/items/security/SecurityZone.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/support/JsonRead.h"

namespace halvoro {

SecurityZone SecurityZone::fromJson(const Json& json) {
    return {{json::requiredInteger(json, "sensor_id"), json::integer(json, "status")}, false};
}

void SecurityZone::writeDB(JsonWriter& out, const Building& building) const {
    const auto sensor = getSensor(building);
    out.beginObject().member("id", id).member("port", sensor ? sensor->on : 0).endObject();
}

std::shared_ptr<Item> SecurityZone::getSensor(const Building& building) const {
    for (const auto& sensor : building.getSensors())
        if (sensor->id == id) return sensor;
    return nullptr;
}

} // namespace halvoro
