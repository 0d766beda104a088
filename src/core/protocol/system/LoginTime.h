#pragma once

#include "core/protocol/system/BoardClock.h"

namespace halvoro {

// A board's clock as its login replies report it: sync and validity flags before the clock.
struct LoginTime : BoardClock {
    std::int64_t sync = 0;
    std::int64_t valid = 0;

    // Every key an integer, 0 when absent or null. Throws json::JsonReadError for a value that is
    // not an object or a key of another kind.
    static LoginTime fromJson(const Json& json);
    // "sync", "valid", then the clock's keys.
    Json toJson() const;
};

} // namespace halvoro
