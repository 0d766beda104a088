/*
 * Converts a location to and from JSON through one field table that both directions share.
 */
#include "core/protocol/system/LoginLocation.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// A key added here is both read and written. None is marked required, so an absent key leaves the
// member's initial 0.
constexpr json::Field<LoginLocation> loginLocationFields[] = {
    json::field<&LoginLocation::valid>("valid"),
    json::field<&LoginLocation::latitude>("latitude"),
    json::field<&LoginLocation::longitude>("longitude"),
};

} // namespace

LoginLocation LoginLocation::fromJson(const Json& json) {
    json::requireObject(json, "location");
    LoginLocation location;
    json::read(json, location, loginLocationFields);
    return location;
}

Json LoginLocation::toJson() const {
    return json::toJson(*this, loginLocationFields);
}

} // namespace halvoro
