/*
 * Moves a curtain by calculation instead of by ticks: a run notes its start time and direction,
 * and the position in between follows from the time elapsed. During a run the state's "position"
 * stays at the starting point until settle() writes the one reached. Stopping, reversing and the
 * end timer go through settle() before they set "state".
 */
#include "SimulatedCurtain.h"

#include "core/support/JsonCodec.h"

#include <algorithm>
#include <cmath>

namespace halvoro::boardsim {
namespace {
constexpr std::int64_t kOutputCom = 2;
constexpr std::int64_t kClose = 1;
constexpr std::int64_t kOpen = 2;
constexpr std::int64_t kStop = 3;
constexpr double kOpenPercent = 100;
} // namespace

SimulatedCurtain::SimulatedCurtain(Json& state, Clock& clock, Report report)
    : state_(state), clock_(clock), report_(std::move(report)), end_(clock) {
    const std::int64_t travel = integerIn(state_, "travelMs", kDefaultTravelMs);
    // positionNow() divides by the travel time, so zero or less falls back to the default.
    travelMs_ = travel > 0 ? travel : kDefaultTravelMs;
    state_.erase("travelMs");
    const auto position = state_.find("position");
    if (position == state_.end() || !position->is_number()) state_["position"] = 0;
    if (!state_.contains("state")) state_["state"] = kStop;
}

bool SimulatedCurtain::apply(const Json& telegram) {
    if (integerIn(telegram, "com", -1) != kOutputCom) return false;
    switch (integerIn(telegram, "state", -1)) {
    case kOpen:
        run(+1);
        break;
    case kClose:
        run(-1);
        break;
    case kStop:
        settle();
        state_["state"] = kStop;
        break;
    default:
        break; // the board reports what it has
    }
    return true;
}

double SimulatedCurtain::storedPosition() const {
    const auto position = state_.find("position");
    return position != state_.end() && position->is_number() ? position->get<double>() : 0;
}

double SimulatedCurtain::positionNow() const {
    const double from = storedPosition();
    if (direction_ == 0) return from;
    // With a travel time of 7000 ms, 1400 ms of opening moves 20 percent, so a run from 40 is at
    // 60.
    const double moved = double(clock_.nowMs() - runStartMs_) * kOpenPercent / double(travelMs_);
    return std::clamp(from + direction_ * moved, 0.0, kOpenPercent);
}

void SimulatedCurtain::settle() {
    // Must come before the direction is cleared, or the way covered by the run would be lost.
    state_["position"] = std::lround(positionNow());
    direction_ = 0;
    end_.stop();
}

void SimulatedCurtain::run(int direction) {
    // A reversal starts from where the curtain is now: closing from 60 takes 4200 of 7000 ms.
    settle();
    const double target = direction > 0 ? kOpenPercent : 0;
    const double remaining = std::abs(target - storedPosition());
    if (remaining == 0) {
        state_["state"] = kStop;
        return;
    }
    direction_ = direction;
    runStartMs_ = clock_.nowMs();
    state_["state"] = direction > 0 ? kOpen : kClose;
    const auto runMs = std::int64_t(std::ceil(remaining * double(travelMs_) / kOpenPercent));
    end_.start(runMs, [this] {
        settle();
        state_["state"] = kStop;
        report_();
    });
}

} // namespace halvoro::boardsim
