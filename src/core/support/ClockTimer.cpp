#include "core/support/ClockTimer.h"

namespace halvoro {

void ClockTimer::start(std::int64_t periodMs, std::function<void()> task) {
    run_ = std::make_shared<Run>(Run{periodMs, std::move(task)});
    schedule(run_);
}

void ClockTimer::stop() {
    run_.reset();
}

void ClockTimer::schedule(const std::shared_ptr<Run>& run) {
    clock_.singleShot(run->periodMs, [this, weak = std::weak_ptr<Run>(run)] {
        // Held for the tick: the task may stop or restart this timer, or destroy its owner.
        const std::shared_ptr<Run> current = weak.lock();
        if (!current) return;
        current->task();
        // Still held by the timer (it holds its run only while alive): go on.
        if (current.use_count() > 1) schedule(current);
    });
}

} // namespace halvoro
