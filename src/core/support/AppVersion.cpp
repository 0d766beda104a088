/*
 * Compares dotted versions as lists of numbers rather than as text, where "10" would sort before
 * "9".
 */
#include "core/support/AppVersion.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace halvoro {

namespace {

// The numbers of a version; none when a part is empty or not all digits.
std::optional<std::vector<std::uint64_t>> numbersOf(std::string_view text) {
    std::vector<std::uint64_t> numbers;
    // "11.1.6" gives 11, 1 and 6. "11.1." fails on its empty last part, "6b" because parsing stops
    // before the b, and a number beyond 64 bits on the range error.
    for (;;) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        std::uint64_t number = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        if (part.empty() || error != std::errc() || end != part.data() + part.size())
            return std::nullopt;
        numbers.push_back(number);
        // Must return before the prefix is removed: npos + 1 wraps to 0, so the last part would be
        // read again without end.
        if (dot == std::string_view::npos) return numbers;
        text.remove_prefix(dot + 1);
    }
}

} // namespace

bool AppVersion::biggerThan(const AppVersion& other) const {
    const auto mine = numbersOf(text);
    const auto theirs = numbersOf(other.text);
    if (!mine || !theirs) return false;
    for (std::size_t i = 0; i < std::max(mine->size(), theirs->size()); ++i) {
        const std::uint64_t a = i < mine->size() ? (*mine)[i] : 0;
        const std::uint64_t b = i < theirs->size() ? (*theirs)[i] : 0;
        // The first difference decides: 11.2 against 11.1.9 ends at 2 > 1.
        if (a != b) return a > b;
    }
    return false;
}

} // namespace halvoro
