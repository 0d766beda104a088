#include "core/model/items/common/ReadingText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace halvoro {

std::string readingText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::array<char, 64> buffer{};
    const double magnitude = std::fabs(value);
    // Plain digits in the everyday range, an exponent for the very small and the very large.
    const bool plain = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer.data(), written.ptr);
    if (plain) {
        if (text.find('.') == std::string::npos) text += ".0";
        return text;
    }
    // The exponent without padding: 1.5e-7, 1e+21.
    const std::size_t digits = text.find_first_of("+-", text.find('e')) + 1;
    while (digits + 1 < text.size() && text[digits] == '0')
        text.erase(digits, 1);
    return text;
}

} // namespace halvoro
