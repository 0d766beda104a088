/*
 * Handles the two flags here and leaves the clock's own keys to BoardClock, which reads from and
 * writes to the same JSON object.
 */
#include "core/protocol/system/LoginTime.h"

#include "core/support/JsonRead.h"

namespace halvoro {

LoginTime LoginTime::fromJson(const Json& json) {
    json::requireObject(json, "time");
    LoginTime time;
    time.sync = json::integer(json, "sync");
    time.valid = json::integer(json, "valid");
    time.readFrom(json);
    return time;
}

Json LoginTime::toJson() const {
    Json json{{"sync", sync}, {"valid", valid}};
    writeTo(json);
    return json;
}

} // namespace halvoro
