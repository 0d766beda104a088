#include "core/model/board/ReceivedCounters.h"

namespace halvoro {

bool ReceivedCounters::fresh(std::int64_t counter) const {
    if (!highest_ || counter > *highest_) return true;
    if (counter == *highest_) return false;
    const std::int64_t age = *highest_ - 1 - counter;
    return age < kWindow && !(below_ & (std::uint32_t(1) << age));
}

void ReceivedCounters::accept(std::int64_t counter) {
    if (!highest_) {
        highest_ = counter;
        below_ = 0;
        return;
    }
    if (counter > *highest_) {
        // The old highest becomes bit `shift - 1`; older bits move along with it, and those
        // pushed past the window fall out.
        const std::int64_t shift = counter - *highest_;
        if (shift > kWindow) {
            below_ = 0;
        } else {
            const std::uint32_t older = shift == kWindow ? 0 : below_ << shift;
            below_ = older | (std::uint32_t(1) << (shift - 1));
        }
        highest_ = counter;
        return;
    }
    const std::int64_t age = *highest_ - 1 - counter;
    if (age >= 0 && age < kWindow) below_ |= std::uint32_t(1) << age;
}

void ReceivedCounters::reset() {
    highest_.reset();
    below_ = 0;
}

} // namespace halvoro
