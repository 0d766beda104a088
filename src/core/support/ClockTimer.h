#pragma once

#include "core/support/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace halvoro {

// A periodic timer on a Clock: runs its task every `periodMs` until stopped, restarted or
// destroyed. A tick already due never runs once the timer was stopped, so a stopped timer is
// quiet at once, which the clock's one-shot tasks alone cannot promise. Restarting a running
// timer only moves its deadline: a timer restarted on every received chunk keeps one pending
// one-shot, not one per restart; a restart to a nearer deadline than that one-shot's gets its own.
class ClockTimer {
public:
    explicit ClockTimer(Clock& clock) : clock_(clock) {}
    ~ClockTimer() { stop(); }
    ClockTimer(const ClockTimer&) = delete;
    ClockTimer& operator=(const ClockTimer&) = delete;

    // (Re)starts: the next tick comes `periodMs` from now.
    void start(std::int64_t periodMs, std::function<void()> task);
    void stop();
    bool isActive() const { return run_ != nullptr; }

private:
    struct Run {
        std::int64_t periodMs;
        std::function<void()> task;
        std::int64_t dueMs;
        // A one-shot of the clock will look at this run, at `firesAtMs`.
        bool pending = false;
        std::int64_t firesAtMs = 0;
    };
    void schedule(const std::shared_ptr<Run>& run, std::int64_t delayMs);

    Clock& clock_;
    // The run in progress; a scheduled tick belongs to it only while it is this one.
    std::shared_ptr<Run> run_;
};

} // namespace halvoro
