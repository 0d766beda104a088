#include "core/model/scenario/program/conditions/ConditionWords.h"

#include <charconv>
#include <cmath>

namespace halvoro {

std::string fixedPoint(double value, int decimals) {
    // A value halfway between two texts goes away from zero, as a whole number does: 55.25 is
    // "55.3", 60.5 is "61". Only such halves (multiples of an eighth) are exact when scaled, so
    // nothing else is moved.
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (std::isfinite(scaled) && std::abs(scaled - std::trunc(scaled)) == 0.5)
        value = (std::trunc(scaled) + (scaled > 0 ? 1 : -1)) / scale;
    // Never "-0".
    if (decimals == 0) value = std::round(value) + 0.0;
    // Room for the largest double's digits and the decimals.
    char text[400];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, written.ptr);
}

} // namespace halvoro
