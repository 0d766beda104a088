/*
 * Fills in a starting level where the state has none, then moves it on a clock timer and reports
 * after each step.
 */
#include "SimulatedLevelMeter.h"

#include "core/support/JsonCodec.h"

#include <algorithm>

namespace halvoro::boardsim {

SimulatedLevelMeter::SimulatedLevelMeter(Json& state, Clock& clock, Report report)
    : state_(state), report_(std::move(report)), ticks_(clock) {
    if (!state_.contains("level")) state_["level"] = 40;
    if (!state_.contains("valid")) state_["valid"] = true;
    ticks_.start(kStepMs, [this] { step(); });
}

void SimulatedLevelMeter::step() {
    const std::int64_t stepPercent =
        std::clamp<std::int64_t>(integerIn(state_, "stepPercent", 1), 0, 100);
    const std::int64_t level =
        std::clamp<std::int64_t>(integerIn(state_, "level", 0), 0, 100) + direction_ * stepPercent;
    // Tested before the clamp: 95 with a step of 10 gives 105, so the direction turns, 100 is
    // stored and the next step gives 90.
    if (level >= 100 || level <= 0) direction_ = -direction_;
    state_["level"] = std::clamp<std::int64_t>(level, 0, 100);
    if (report_) report_();
}

} // namespace halvoro::boardsim
