/*
 * Reads a board's ping into its fields and writes them back as JSON. fromJson starts from an
 * object holding just the result and tick, then fills in the rest.
 */
#include "core/protocol/mqtt/COMM_MQTT_PING.h"

#include "core/protocol/ReplyKeys.h"
#include "core/support/JsonRead.h"

namespace halvoro {

COMM_MQTT_PING COMM_MQTT_PING::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    COMM_MQTT_PING ping(keys.r, keys.tick);
    ping.id = json::requiredInteger(json, "id");
    ping.dv = json::requiredInteger(json, "dv");
    ping.uv = json::requiredInteger(json, "uv");
    // From here on absent keys read as 0, so a 0 may mean either a reported zero or a missing key.
    ping.sv = json::integer(json, "sv");
    ping.connType = json::integer(json, "connType");
    ping.signal = json::integer(json, "signal");
    return ping;
}

Json COMM_MQTT_PING::toJson() const {
    Json json{{"id", id},        {"dv", dv}, {"uv", uv}, {"sv", sv}, {"connType", connType},
              {"signal", signal}};
    return appendBaseKeys(json);
}

} // namespace halvoro
