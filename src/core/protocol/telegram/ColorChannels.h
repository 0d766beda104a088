#pragma once

#include "core/support/JsonValue.h"

#include <cstdint>

namespace halvoro {

// A colour as telegrams carry it: each channel an integer 0 to 255.
struct ColorChannels {
    std::int64_t a = 255;
    std::int64_t r = 0;
    std::int64_t g = 0;
    std::int64_t b = 0;

    // From channels held as fractions 0 to 1: each is round(fraction × 255), clamped to 0..255.
    static ColorChannels fromFractions(double a, double r, double g, double b);
    static std::int64_t channel(double fraction);

    // {"r", "g", "b"}: the form of a colour nested in a telegram.
    JsonValue rgbJson() const;
};

} // namespace halvoro
