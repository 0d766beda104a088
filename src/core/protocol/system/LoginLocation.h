#pragma once

#include "core/support/Json.h"

#include <cstdint>

namespace halvoro {

// A board's geographic location as its login replies report it.
struct LoginLocation {
    // 1 when the location is set.
    std::int64_t valid = 0;
    // Degrees.
    double latitude = 0;
    double longitude = 0;

    // "valid" an integer, the coordinates any number; each 0 when absent or null. Throws
    // json::JsonReadError for a value that is not an object or a key of another kind.
    static LoginLocation fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
