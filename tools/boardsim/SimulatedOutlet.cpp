/*
 * Applies switch, protection and delay telegrams to the outlet's JSON state, which the caller owns
 * and shares. Switching goes through switchTo(), at once or when the delay timer fires, and it
 * refuses to turn on a guarded outlet at an unsafe voltage. Changes of protection or at the board
 * go through cutOutWhenUnsafe() instead, which can only turn the outlet off.
 */
#include "SimulatedOutlet.h"

#include "core/support/JsonCodec.h"

namespace halvoro::boardsim {
namespace {
constexpr int kSwitch = 2;
constexpr int kProtection = 3;
constexpr int kDelay = 10;
constexpr std::int64_t kMainsVolt = 220;
} // namespace

SimulatedOutlet::SimulatedOutlet(Json& state, Clock& clock, Report report)
    : state_(state), report_(std::move(report)), delayed_(clock) {
    const std::pair<const char*, std::int64_t> defaults[] = {
        {"st", 0}, {"delay", 0}, {"protected", 0}, {"volt", kMainsVolt}};
    // Fills in only what is missing, so values already in the state win.
    for (const auto& [key, value] : defaults)
        if (!state_.contains(key)) state_[key] = value;
}

bool SimulatedOutlet::voltageSafe() const {
    const std::int64_t volt = integerIn(state_, "volt", kMainsVolt);
    return volt >= kLowestVolt && volt <= kHighestVolt;
}

bool SimulatedOutlet::guarded() const {
    return integerIn(state_, "protected", 0) == 1;
}

void SimulatedOutlet::switchTo(std::int64_t st) {
    // Switching off always works. With protection on and 170 V, a wanted 1 is stored as 0; at 180
    // V it goes through.
    state_["st"] = st != 0 && guarded() && !voltageSafe() ? 0 : st;
}

bool SimulatedOutlet::apply(const Json& telegram) {
    switch (integerIn(telegram, "com", -1)) {
    case kSwitch: {
        const std::int64_t wanted = integerIn(telegram, "st", 0);
        const std::int64_t delay = integerIn(state_, "delay", 0);
        if (delay <= 0) {
            switchTo(wanted);
            return true;
        }
        // The last switch given wins; the state reported now is the one before it.
        pending_ = wanted;
        delayed_.start(timerMs(delay), [this] {
            // The timer repeats until stopped, and the switch must happen once.
            delayed_.stop();
            // The voltage is judged now, not when the telegram came.
            switchTo(pending_);
            report_();
        });
        return true;
    }
    case kProtection:
        state_["protected"] = integerIn(telegram, "protected", 0);
        cutOutWhenUnsafe();
        return true;
    case kDelay:
        state_["delay"] = integerIn(telegram, "delay", 0);
        return true;
    default:
        return false;
    }
}

bool SimulatedOutlet::cutOutWhenUnsafe() {
    if (integerIn(state_, "st", 0) == 0 || !guarded() || voltageSafe()) return false;
    state_["st"] = 0;
    return true;
}

void SimulatedOutlet::changedAtBoard() {
    cutOutWhenUnsafe();
}

} // namespace halvoro::boardsim
