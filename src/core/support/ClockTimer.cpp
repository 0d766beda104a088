#include "core/support/ClockTimer.h"

namespace halvoro {

void ClockTimer::start(std::int64_t periodMs, std::function<void()> task) {
    const std::int64_t due = clock_.nowMs() + periodMs;
    // The waiting one-shot serves a later deadline by waiting again when it fires; it would be
    // late for a nearer one, which then gets a run of its own (the old one-shot finds it gone).
    if (run_ && run_->pending && run_->firesAtMs <= due) {
        *run_ = Run{periodMs, std::move(task), due, true, run_->firesAtMs};
        return;
    }
    run_ = std::make_shared<Run>(Run{periodMs, std::move(task), due, false, 0});
    schedule(run_, periodMs);
}

void ClockTimer::stop() {
    run_.reset();
}

void ClockTimer::schedule(const std::shared_ptr<Run>& run, std::int64_t delayMs) {
    run->pending = true;
    run->firesAtMs = clock_.nowMs() + delayMs;
    clock_.singleShot(delayMs, [this, weak = std::weak_ptr<Run>(run)] {
        // A run outlives its timer only inside its own tick: locked, the timer is still there.
        const std::shared_ptr<Run> current = weak.lock();
        if (!current) return;
        current->pending = false;
        const std::int64_t now = clock_.nowMs();
        if (now < current->dueMs) return schedule(current, current->dueMs - now);
        // Held for the tick: the task may stop or restart this timer, or destroy its owner.
        current->task();
        // Still held by the timer (it holds its run only while alive) and not restarted: go on.
        if (current.use_count() > 1 && !current->pending) {
            current->dueMs = clock_.nowMs() + current->periodMs;
            schedule(current, current->periodMs);
        }
    });
}

} // namespace halvoro
