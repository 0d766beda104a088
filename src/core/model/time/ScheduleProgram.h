#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <string>

namespace halvoro {

// One step of a switching schedule: at a clock time, or at an offset from a prayer time,
// sunrise or sunset that the board computes each day.
class ScheduleProgram {
public:
    // Values of `type`.
    static constexpr std::int64_t kClockTime = 0;
    static constexpr std::int64_t kMorningPrayer = 1;
    static constexpr std::int64_t kSunrise = 2;
    static constexpr std::int64_t kNoonPrayer = 3;
    static constexpr std::int64_t kSunset = 4;
    static constexpr std::int64_t kEveningPrayer = 5;
    // Values of `sign` for the event types.
    static constexpr std::int64_t kAtEvent = 0;
    static constexpr std::int64_t kBeforeEvent = 1;
    static constexpr std::int64_t kAfterEvent = 2;

    // 1: the presence sensor is active in this step.
    std::int64_t sen = 0;
    std::int64_t type = kClockTime;
    std::int64_t sign = kAtEvent;
    // The clock time in minutes after midnight, or the offset from the event.
    std::int64_t minutes = 0;
    // 1: the switch key is active in this step.
    std::int64_t key = 0;
    // 1: the step switches on; any other value switches off.
    std::int64_t st = 0;

    // Every field must be present as an integer; throws json::JsonReadError otherwise.
    static ScheduleProgram fromJson(const Json& map);
    Json toJson() const;

    // The Persian lines that describe the step in a schedule list. Makes `minutes` positive.
    std::string getText();

    bool operator==(const ScheduleProgram&) const = default;
};

} // namespace halvoro
