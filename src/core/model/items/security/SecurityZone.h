#pragma once

#include "core/protocol/telegram/SECURITY_SET.h"
#include "core/support/JsonWriter.h"

#include <cstdint>
#include <memory>

namespace halvoro {

class Building;
class Item;

// One zone of an alarm panel: a presence sensor the panel watches. `id` is the item id of the
// zone's presence sensor; `status` 1 the zone is watched, 0 not.
struct SecurityZone : SECURITY_SET::Zone {
    // The board reported the zone's sensor as faulty.
    bool fault = false;

    // An options entry {"sensor_id", "status"}; a missing "status" gives 0. Throws
    // json::JsonReadError for a missing or mistyped "sensor_id".
    static SecurityZone fromJson(const Json& json);
    // {"id", "port": the sensor's channel, 0 when the sensor is not in the building}.
    void writeDB(JsonWriter& out, const Building& building) const;
    // The building's presence sensor of the zone, or null.
    std::shared_ptr<Item> getSensor(const Building& building) const;
};

} // namespace halvoro
