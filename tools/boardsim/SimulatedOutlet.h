#pragma once

#include "SimulatedKind.h"
#include "core/support/ClockTimer.h"

namespace halvoro::boardsim {

// A smart socket: "com" 2 switches it, after its delay when it has one; 3 sets its protection
// and 10 its delay, leaving it as it is. It reports its voltage (220 V unless the items file
// says), and while protected it cuts out when the voltage leaves 180 to 250 V and will not
// switch on outside that range.
class SimulatedOutlet final : public SimulatedKind {
public:
    static constexpr std::int64_t kLowestVolt = 180;
    static constexpr std::int64_t kHighestVolt = 250;

    // The delay runs on `clock`.
    SimulatedOutlet(Json& state, Clock& clock, Report report);

    bool apply(const Json& telegram) override;
    void changedAtBoard() override;

private:
    bool voltageSafe() const;
    bool guarded() const;
    // Switches off a protected outlet whose voltage left the safe range; true when it did.
    bool cutOutWhenUnsafe();
    void switchTo(std::int64_t st);

    Json& state_;
    Report report_;
    ClockTimer delayed_;
    std::int64_t pending_ = 0;
};

} // namespace halvoro::boardsim
