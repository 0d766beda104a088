/*
 * Fills a ping from a board's JSON and writes one out. Reading takes the result and tick through
 * ReplyKeys and the rest key by key.
 */
#include "core/protocol/system/COMM_SYS_PING.h"

#include "core/protocol/ReplyKeys.h"
#include "core/support/JsonRead.h"

namespace halvoro {

COMM_SYS_PING COMM_SYS_PING::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    COMM_SYS_PING ping(keys.r, keys.tick);
    ping.dv = json::integer(json, "dv");
    ping.uv = json::integer(json, "uv");
    ping.id = json::integer(json, "id");
    ping.sv = json::integer(json, "sv");
    ping.boardId = json::text(json, "boardId");
    ping.connType = json::integer(json, "connType");
    ping.signal = json::integer(json, "signal");
    return ping;
}

// Lists "r", "tick" and "user" itself instead of calling appendBaseKeys, so a change to the base
// keys must be repeated here.
Json COMM_SYS_PING::toJson() const {
    return Json{{"r", r},          {"tick", tick}, {"dv", dv},
                {"uv", uv},        {"id", id},     {"boardId", boardId},
                {"sv", sv},        {"user", user}, {"connType", connType},
                {"signal", signal}};
}

} // namespace halvoro
