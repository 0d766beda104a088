#pragma once

#include "core/support/Json.h"

#include <string_view>

namespace halvoro {

// A board reply's JSON text as an object. Throws json::JsonReadError for text that is not JSON
// or not an object.
Json decodeReplyBody(std::string_view text);

} // namespace halvoro
