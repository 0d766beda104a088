#include "core/model/item/ItemTimer.h"

#include "core/model/item/Item.h"
#include "core/support/ClockTimer.h"

#include <algorithm>

namespace halvoro {

ItemTimer::ItemTimer() = default;
ItemTimer::~ItemTimer() = default;

void ItemTimer::restart(const Item& owner, std::int64_t delayMs, std::function<void()> task) {
    if (!timer_) {
        Clock* clock = owner.sessionClock();
        if (!clock) return;
        timer_ = std::make_unique<ClockTimer>(*clock);
    }
    // Stopped first: a restart keeps a pending tick that would run a shorter delay late.
    timer_->stop();
    timer_->start(std::max<std::int64_t>(delayMs, 0), [this, task = std::move(task)] {
        // One-shot; the task may start the next run.
        timer_->stop();
        task();
    });
}

void ItemTimer::stop() {
    if (timer_) timer_->stop();
}

bool ItemTimer::isActive() const {
    return timer_ && timer_->isActive();
}

} // namespace halvoro
