#pragma once

#include "SimulatedKind.h"
#include "core/support/ClockTimer.h"

#include <cstddef>

namespace halvoro::boardsim {

// A voltage protector: its mains voltage ("line", 220 V unless the items file says) wanders a
// few volts around that every `kStepMs`, the main source following it; while the mains stay
// within its limits the main source feeds the load ("powerInUse" 1, "state" 1), outside them the
// backup does (2, 2). "com" 3 and 4 set the high and the low limit from their distance to 220 V;
// 17 asks for the readings, which it answers without changing anything. It reports only when
// asked: a protector is polled.
class SimulatedPower final : public SimulatedKind {
public:
    static constexpr std::int64_t kStepMs = 1000;

    SimulatedPower(Json& state, Clock& clock);

    bool apply(const Json& telegram) override;
    void changedAtBoard() override;

private:
    void step();
    void settle();

    Json& state_;
    ClockTimer ticks_;
    std::int64_t base_ = 220;
    std::size_t phase_ = 0;
};

} // namespace halvoro::boardsim
