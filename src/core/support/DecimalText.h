#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace halvoro {

// A whole text read as a decimal integer with an optional sign ("42", "-7", "+3"); none for
// anything else (empty, other characters, out of the 64-bit range).
std::optional<std::int64_t> parseDecimal(std::string_view text);

} // namespace halvoro
