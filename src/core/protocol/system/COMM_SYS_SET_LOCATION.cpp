/*
 * Holds the coordinates exactly as the caller gave them, in degrees, and writes them ahead of the
 * base keys.
 */
#include "core/protocol/system/COMM_SYS_SET_LOCATION.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

COMM_SYS_SET_LOCATION::COMM_SYS_SET_LOCATION(double latitudeDegrees, double longitudeDegrees)
    : latitude(latitudeDegrees), longitude(longitudeDegrees) {}

Json COMM_SYS_SET_LOCATION::toJson() const {
    Json json{{"latitude", latitude}, {"longitude", longitude}};
    return appendBaseKeys(json);
}

} // namespace halvoro
