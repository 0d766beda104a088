#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace halvoro::loose {

// Readers for the dynamic-option tables, whose values the server sends in loose shapes: they
// never fail on a value, only on a record that is not an object.

// An integer as itself, a real number truncated toward zero, a text parsed as a whole decimal
// integer; 0 for anything else (absent, null, a text that does not parse, out of range).
std::int64_t integer(const Json& object, std::string_view key);
// A text as itself, any other value in its JSON text form ("5", "true"); "" when absent or null.
std::string text(const Json& object, std::string_view key);
// Throws json::JsonReadError unless `record` is an object.
void requireObject(const Json& record, std::string_view what);

} // namespace halvoro::loose
