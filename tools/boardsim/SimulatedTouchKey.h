#pragma once

#include "SimulatedKind.h"
#include "core/support/ClockTimer.h"

namespace halvoro::boardsim {

// A touch-key panel that can lock its keys: "com" 1 takes its colours, brightnesses and lock time
// (not which setting changed, nor whether all keys take them); 2 and 4 give a key its short and
// long press scene in its "scenes" list; 5 locks the listed keys and the others not, and the
// locks end by themselves after the lock time, which the panel then reports.
class SimulatedTouchKey final : public SimulatedKind {
public:
    // The locks end on `clock`.
    SimulatedTouchKey(Json& state, Clock& clock, Report report);

    bool apply(const Json& telegram) override;

private:
    void setScene(const Json& telegram, const char* press);

    Json& state_;
    Report report_;
    ClockTimer unlock_;
};

} // namespace halvoro::boardsim
