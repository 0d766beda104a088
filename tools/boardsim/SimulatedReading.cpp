/*
 * Moves one numeric reading around a base on a repeating timer. The constructor and
 * changedAtBoard() take the base from the state, and step() computes from that base rather than
 * from the last value, so rounding does not add up.
 */
#include "SimulatedReading.h"

#include "core/support/JsonCodec.h"

#include <array>
#include <cmath>

namespace halvoro::boardsim {
namespace {
// The steps away from the base, one after another.
constexpr std::array<int, 8> kReadingWander = {0, 1, 3, 2, 0, -2, -3, -1};
} // namespace

SimulatedReading::SimulatedReading(Json& state, Clock& clock, Report report, Reading reading)
    : state_(state), report_(std::move(report)), reading_(std::move(reading)), ticks_(clock) {
    if (!state_.contains(reading_.key) || !state_[reading_.key].is_number())
        state_[reading_.key] = reading_.base;
    base_ = state_[reading_.key];
    ticks_.start(kStepMs, [this] { step(); });
}

void SimulatedReading::changedAtBoard() {
    if (state_.contains(reading_.key) && state_[reading_.key].is_number())
        base_ = state_[reading_.key];
    // The wander starts over, so the next step lands one stride from the new base.
    phase_ = 0;
}

void SimulatedReading::step() {
    phase_ = (phase_ + 1) % kReadingWander.size();
    const double away = kReadingWander[phase_] * reading_.stride;
    // With stride 1 a base of 20 gives 21, 23, 22, 20, 18, 17, 19, 20; a fractional base is
    // rounded to tenths.
    if (base_.is_number_integer())
        state_[reading_.key] = base_.get<std::int64_t>() + std::llround(away);
    else
        state_[reading_.key] = std::round((base_.get<double>() + away) * 10) / 10;
    if (report_) report_();
}

} // namespace halvoro::boardsim
