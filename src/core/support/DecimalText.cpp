/*
 * Reads a complete text as a signed 64-bit integer, with std::from_chars doing the conversion.
 */
#include "core/support/DecimalText.h"

#include <charconv>

namespace halvoro {

std::optional<std::int64_t> parseDecimal(std::string_view text) {
    // from_chars takes a leading '-' but not '+'.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first non-digit, so "12a" is refused only by the end check.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace halvoro
