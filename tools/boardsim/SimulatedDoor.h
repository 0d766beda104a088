#pragma once

#include "SimulatedKind.h"
#include "core/support/ClockTimer.h"

namespace halvoro::boardsim {

// A door or gate opener: DOOR_UPDATE_OUTPUT {"state": 2} opens it, 1 closes it, 3 stops it; the
// state reports "st" in the same numbers (2 open, 1 closed, 3 stopped).
class SimulatedDoor final : public SimulatedKind {
public:
    explicit SimulatedDoor(Json& state);
    bool apply(const Json& telegram) override;

private:
    Json& state_;
};

// An electric lock: WAC_UPDATE_OUTPUT_WITH_TIMER {"status", "nextStatus", "timer"} sets "st" to
// the status now and to the next status when the timer ends. The board reports the opening
// only; the fall back is in its state for the next full-state request.
class SimulatedDoorLock final : public SimulatedKind {
public:
    SimulatedDoorLock(Json& state, Clock& clock);
    bool apply(const Json& telegram) override;

private:
    Json& state_;
    ClockTimer relock_;
};

} // namespace halvoro::boardsim
