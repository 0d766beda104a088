#pragma once

#include <cstdint>

namespace halvoro {

// A voltage protector takes its limits as their distance from the nominal mains voltage.
inline constexpr std::int64_t kNominalMainsVolts = 220;

// The distance of a limit in volts from the nominal voltage, whichever side it lies on.
constexpr std::int64_t voltsFromNominal(std::int64_t limit) {
    return limit > kNominalMainsVolts ? limit - kNominalMainsVolts : kNominalMainsVolts - limit;
}

} // namespace halvoro
