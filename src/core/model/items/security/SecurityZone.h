#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>

namespace halvoro {

class Building;
class PirSensor;

// One zone of an alarm panel: a presence sensor the panel watches.
struct SecurityZone {
    // Item id of the zone's presence sensor.
    std::int64_t id = 0;
    // 1 the zone is watched, 0 not.
    std::int64_t status = 0;
    // The board reported the zone's sensor as faulty.
    bool fault = false;

    // An options entry {"sensor_id", "status"}; a missing "status" gives 0. Throws
    // json::JsonReadError for a missing or mistyped "sensor_id".
    static SecurityZone fromJson(const Json& json);
    // {"id", "status"}: the form inside SECURITY_SET.
    Json toJson() const;
    // {"id", "port": the sensor's channel, 0 when the sensor is not in the building}.
    Json toDBJson(const Building& building) const;
    // The building's presence sensor of the zone, or null.
    std::shared_ptr<PirSensor> getSensor(const Building& building) const;
};

} // namespace halvoro
