#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <vector>

namespace halvoro {

// One extra button of a learned air-conditioner remote: the code that sets one state.
struct ACButton {
    // The button's number on the AC page, 1 to 8.
    std::int64_t id = 0;
    // `ACMode` and `ACFan` indexes and the temperature (16 to 32) of the state the code sets.
    std::int64_t mode = 0;
    std::int64_t fan = 0;
    std::int64_t temp = 0;
    std::vector<std::int64_t> data;

    // Absent or null keys take their defaults; throws json::JsonReadError for a mistyped one.
    static ACButton fromJson(const Json& json);
    // {"data", "id", "mode", "temp", "fan"}.
    Json toJson() const;

    friend bool operator==(const ACButton&, const ACButton&) = default;
};

} // namespace halvoro
