#pragma once

#include "core/model/remote/ACButton.h"
#include "core/support/Json.h"

#include <cstdint>
#include <vector>

namespace halvoro {

// The codes learned from an air conditioner's own remote, addressed by the state they set.
struct ACCode {
    using Code = std::vector<std::int64_t>;

    // Index 0 switches off, index 1 on.
    std::vector<Code> power;
    // Index i sets 16 + i °C in `mode` and `fan`; a finished learning has 17.
    std::vector<Code> temp;
    std::vector<ACButton> buttons;
    // `ACMode` and `ACFan` indexes of the learned temperature codes.
    std::int64_t mode = 0;
    std::int64_t fan = 0;

    // Absent or null keys take their defaults; throws json::JsonReadError for a mistyped value
    // (a code that is not a list of integers, a button that is not an object).
    static ACCode fromJson(const Json& json);
    // {"power", "temp", "buttons", "mode", "fan"}.
    Json toJson() const;

    friend bool operator==(const ACCode&, const ACCode&) = default;
};

} // namespace halvoro
