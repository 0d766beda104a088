#include "core/protocol/telegram/ColorChannels.h"

#include "core/support/JsonCodec.h"

#include <algorithm>
#include <cmath>

namespace halvoro {

std::int64_t ColorChannels::channel(double fraction) {
    const double scaled = std::round(fraction * 255.0);
    // A NaN fraction is no colour at all: black rather than an undefined conversion.
    if (std::isnan(scaled)) return 0;
    return static_cast<std::int64_t>(std::clamp(scaled, 0.0, 255.0));
}

ColorChannels ColorChannels::fromFractions(double a, double r, double g, double b) {
    return {channel(a), channel(r), channel(g), channel(b)};
}

JsonValue ColorChannels::rgbJson() const {
    return Json{{"r", r}, {"g", g}, {"b", b}};
}

} // namespace halvoro
