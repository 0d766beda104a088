#pragma once

#include "SimulatedKind.h"
#include "core/support/ClockTimer.h"

namespace halvoro::boardsim {

// An RGB light: "com" 2 sets its output (state, colour, mode, change time, colour count) and, in
// the multiple-colour mode while on with a colour count, plays its colour list: every change
// time the next of the first "cn" slots becomes its colour, reported. "com" 15 stores one slot
// of its twelve ("colors") without touching the colour it shows.
class SimulatedRgb final : public SimulatedKind {
public:
    static constexpr std::size_t kSlots = 12;
    // The quickest the board steps through its list, whatever change time it is given.
    static constexpr std::int64_t kShortestStepMs = 50;

    SimulatedRgb(Json& state, Clock& clock, Report report);

    bool apply(const Json& telegram) override;
    void changedAtBoard() override;

private:
    void playOrStop();
    void step();

    Json& state_;
    Report report_;
    ClockTimer sequence_;
    std::size_t next_ = 0;
};

} // namespace halvoro::boardsim
