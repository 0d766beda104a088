#include "core/protocol/system/LoginLocation.h"

#include "core/support/JsonRead.h"

namespace halvoro {

LoginLocation LoginLocation::fromJson(const Json& json) {
    json::requireObject(json, "location");
    LoginLocation location;
    location.valid = json::integer(json, "valid");
    location.latitude = json::number(json, "latitude");
    location.longitude = json::number(json, "longitude");
    return location;
}

Json LoginLocation::toJson() const {
    return Json{{"valid", valid}, {"latitude", latitude}, {"longitude", longitude}};
}

} // namespace halvoro
