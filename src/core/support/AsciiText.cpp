/*
 * Locale-free text helpers that work on views and allocate nothing.
 */
#include "core/support/AsciiText.h"

#include <algorithm>

namespace halvoro {
namespace {
constexpr std::string_view kSpace = " \t\r\n\v\f";
}

bool isHexDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// The result points into the caller's text and must not outlive it. "  ab " has its first kept
// character at 2 and its last at 3, so the length is 2.
std::string_view trimAscii(std::string_view text) {
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

} // namespace halvoro
