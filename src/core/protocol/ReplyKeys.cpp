/*
 * Reads the base keys from a reply body, checking first that it is an object.
 */
#include "core/protocol/ReplyKeys.h"

#include "core/support/JsonRead.h"

namespace halvoro {

ReplyKeys ReplyKeys::read(const Json& body, std::int64_t missingR) {
    json::requireObject(body, "the reply");
    return {json::integer(body, "r", missingR), json::integer(body, "tick")};
}

} // namespace halvoro
