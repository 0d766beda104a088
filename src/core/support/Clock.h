#pragma once

#include <cstdint>
#include <functional>

namespace halvoro {

// Time and deferred work behind one seam, so rate limits, watchdogs and delayed sends can be
// tested with a manual clock instead of sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the epoch.
    virtual std::int64_t nowMs() const = 0;
    // Runs `task` once on the event loop after `delayMs`.
    virtual void singleShot(std::int64_t delayMs, std::function<void()> task) = 0;
};

// The clock of this run: the system clock with Qt timers unless a test replaced it.
Clock& clock();
// Replaces the clock; null restores the system clock. The caller keeps ownership.
void setClock(Clock* replacement);

} // namespace halvoro
