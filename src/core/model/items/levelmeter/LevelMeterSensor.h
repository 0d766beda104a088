#pragma once

#include "core/support/Json.h"

#include <cstdint>

namespace halvoro {

// One level probe of a tank: the board input it is wired to and its height in percent of the
// tank's height.
struct LevelMeterSensor {
    std::int64_t id = 0;
    double percentage = 0;

    // {"id", "percentage"}.
    Json toJson() const;
};

} // namespace halvoro
