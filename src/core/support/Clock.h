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

// The wall clock, with Qt's single-shot timers for deferred work.
class SystemClock final : public Clock {
public:
    std::int64_t nowMs() const override;
    void singleShot(std::int64_t delayMs, std::function<void()> task) override;
};

} // namespace halvoro
