#pragma once

#include "core/support/l10n/AppLocalizations.h"

#include <cstdint>
#include <optional>
#include <string>

namespace halvoro {

// The named parts a Time is made of, each 0 unless given: Time({.h = 2, .m = 30}).
struct TimeParts {
    std::int64_t day = 0;
    std::int64_t h = 0;
    std::int64_t m = 0;
    std::int64_t s = 0;
    std::int64_t ms = 0;
    std::int64_t milliseconds = 0;
};

// The optional texts of a spelled-out duration: `before` leads a non-zero duration unchanged,
// `zero` replaces a duration below one millisecond.
struct TimeTextOptions {
    std::optional<std::string> before = std::nullopt;
    std::optional<std::string> zero = std::nullopt;
};

// A duration held both as parts and as a total in milliseconds.
class Time : public TimeParts {
public:
    Time() = default;
    // A non-zero total wins and gives the parts; otherwise the total is made from the parts.
    explicit Time(const TimeParts& parts);

    // Sets and returns the total from the parts.
    std::int64_t convertToMilliseconds();
    // Sets the parts from the total. The days are truncated; the smaller parts are taken from a
    // remainder that is never negative, also for a negative total.
    void convertFromMilliseconds();

    // The duration spelled out in the given language, e.g. "2 Hour and 30 Minute " (every
    // non-empty result but the zero text ends with a space). Recomputes the parts first.
    std::string getTimeString(const TimeTextOptions& options, const AppLocalizations& texts);
};

} // namespace halvoro
