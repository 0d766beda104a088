#pragma once

#include "core/support/Json.h"

#include <string>

namespace halvoro {

// A board reply's JSON text as an object. Throws json::JsonReadError for text that is not JSON
// or not an object.
Json decodeReplyBody(const std::string& text);

} // namespace halvoro
