/*
 * Carries an alarm zone from the server's options to the board database. Reading takes the
 * sensor's id and the watch status; writing looks the sensor up in the building to give the board
 * its channel, and leaves the status out.
 */
#include "core/model/items/security/SecurityZone.h"

#include "core/model/building/Building.h"
#include "core/model/building/ItemIndex.h"
#include "core/model/item/Item.h"
#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// The owner is spelled out because `id` and `status` are inherited: `&SecurityZone::id` by itself
// has the base struct's member pointer type.
constexpr json::Field<SecurityZone> securityZoneFields[] = {
    json::field<&SecurityZone::id, SecurityZone>("sensor_id", json::required),
    json::field<&SecurityZone::status, SecurityZone>("status"),
};

} // namespace

SecurityZone SecurityZone::fromJson(const Json& json) {
    SecurityZone zone;
    json::read(json, zone, securityZoneFields);
    return zone;
}

void SecurityZone::writeDB(JsonWriter& out, const Building& building) const {
    const auto sensor = getSensor(building);
    out.beginObject().member("id", id).member("port", sensor ? sensor->on : 0).endObject();
}

std::shared_ptr<Item> SecurityZone::getSensor(const Building& building) const {
    // By id: every panel looks up all its zones' sensors whenever a board database is written.
    for (const auto& item : building.itemIndex().withId(id))
        if (item->kind() == ItemTypes::pirSensor) return item;
    return nullptr;
}

} // namespace halvoro
