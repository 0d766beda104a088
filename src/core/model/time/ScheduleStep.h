#pragma once

namespace halvoro {

// Which step of a schedule an editor works on.
enum class ScheduleStep {
    One, // the schedule's `first` step
    Two, // its `next` step
};

} // namespace halvoro
