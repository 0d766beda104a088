#include "core/protocol/system/COMM_SYS_EXTEND_CONNECTION.h"

#include "core/protocol/ReplyKeys.h"
#include "core/support/JsonRead.h"

namespace halvoro {

COMM_SYS_EXTEND_CONNECTION COMM_SYS_EXTEND_CONNECTION::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    // A keep-alive may name its board under "id" instead; any other kind there names none.
    const Json* id = json::find(json, "id");
    std::string fallback = id && id->is_string() ? id->get<std::string>() : std::string();
    return COMM_SYS_EXTEND_CONNECTION(json::text(json, "boardId", std::move(fallback)), keys.r,
                                      keys.tick);
}

} // namespace halvoro
