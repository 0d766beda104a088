#pragma once

#include "SimulatedKind.h"
#include "core/support/ClockTimer.h"

namespace halvoro::boardsim {

// A tank's level meter: the tank fills to the top and drains to the bottom over and over, the
// level moving a step ("stepPercent", 1 unless the items file says) every `kStepMs` and reported
// each time; "valid" stays as the items file sets it. It takes no telegrams of its own.
class SimulatedLevelMeter final : public SimulatedKind {
public:
    static constexpr std::int64_t kStepMs = 2000;

    SimulatedLevelMeter(Json& state, Clock& clock, Report report);

    bool apply(const Json&) override { return false; }

private:
    void step();

    Json& state_;
    Report report_;
    ClockTimer ticks_;
    std::int64_t direction_ = 1;
};

} // namespace halvoro::boardsim
