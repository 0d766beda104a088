/*
 * Parses a reply's text within the board message limits and lets just a JSON object through.
 */
#include "core/protocol/ReplyBody.h"

#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

namespace halvoro {

Json decodeReplyBody(std::string_view text) {
    Json body = parseJsonOrDiscarded(text, JsonLimits::boardMessage());
    // Tested before the object check so that unparsable text gets its own error message.
    if (body.is_discarded()) throw json::JsonReadError("reply body is not JSON");
    json::requireObject(body, "reply body");
    return body;
}

} // namespace halvoro
