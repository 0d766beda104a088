/*
 * Parses reply text into a JSON object, without parser exceptions, so that malformed text surfaces
 * as a JsonReadError.
 */
#include "core/link/ReplyBody.h"

#include "core/support/JsonRead.h"

#include <nlohmann/json.hpp>

namespace halvoro {

Json decodeReplyBody(const std::string& text) {
    Json body = Json::parse(text, nullptr, false);
    if (body.is_discarded()) throw json::JsonReadError("reply body is not JSON");
    json::requireObject(body, "reply body");
    return body;
}

} // namespace halvoro
