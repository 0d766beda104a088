/*
 * Builds an alarm panel's remote from one board entry, key by key; the index only feeds the
 * fallback name and is not kept in the remote.
 */
#include "core/model/items/security/SecurityRemote.h"

#include "core/support/JsonRead.h"

namespace halvoro {

SecurityRemote SecurityRemote::fromJson(const Json& json) {
    SecurityRemote remote;
    remote.code = json::integer(json, "code");
    remote.enableKey = json::integer(json, "enableKey");
    remote.disableKey = json::integer(json, "disableKey");
    const std::int64_t index = json::integer(json, "index");
    remote.name = json::text(json, "name", "ریموت " + std::to_string(index));
    return remote;
}

} // namespace halvoro
