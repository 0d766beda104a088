#include "core/protocol/system/COMM_SYS_SET_LOCATION.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

COMM_SYS_SET_LOCATION::COMM_SYS_SET_LOCATION(double latitude, double longitude)
    : latitude(latitude), longitude(longitude) {}

Json COMM_SYS_SET_LOCATION::toJson() const {
    Json json{{"latitude", latitude}, {"longitude", longitude}};
    return appendBaseKeys(json);
}

} // namespace halvoro
