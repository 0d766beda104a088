#pragma once

#include "core/support/Json.h"

#include <cstdint>

namespace halvoro {

// A date and time as boards count them, in the order they write it.
struct BoardClock {
    // Years since 2000.
    std::int64_t year = 0;
    std::int64_t month = 0;
    // Day of the month.
    std::int64_t date = 0;
    // The weekday: boards count Monday 2 to Sunday 8.
    std::int64_t day = 0;
    std::int64_t hour = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;

    // Appends "year", "month", "date", "day", "hour", "minutes", "seconds".
    void writeTo(Json& json) const;
    // Reads the same keys: each an integer, 0 when absent or null; throws json::JsonReadError for
    // another kind.
    void readFrom(const Json& json);
};

} // namespace halvoro
