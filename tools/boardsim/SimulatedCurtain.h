#pragma once

#include "SimulatedKind.h"
#include "core/support/ClockTimer.h"

#include <cstdint>

namespace halvoro::boardsim {

// A curtain's (or shutter's) motor: DOOR_UPDATE_OUTPUT {"state": 2} opens it, 1 closes it, 3
// stops it. The state reports "state" (2 opening, 1 closing, 3 stopped) and "position" (percent
// open, where the last run started or ended); a run takes the travel time for the whole way, and
// its end is reported as stopped at 0 or 100.
class SimulatedCurtain final : public SimulatedKind {
public:
    static constexpr std::int64_t kDefaultTravelMs = 7000;

    // Takes "travelMs" (the whole way, in milliseconds) out of the item's state; "position"
    // starts at 0 (closed) unless the state gives it.
    SimulatedCurtain(Json& state, Clock& clock, Report report);

    bool apply(const Json& telegram) override;
    // Percent open now, a run in progress included.
    double positionNow() const;

private:
    // Where the last run started or ended (the items file may have changed it meanwhile).
    double storedPosition() const;
    // The position reached becomes the state's, and the motor stands.
    void settle();
    void run(int direction);

    Json& state_;
    Clock& clock_;
    Report report_;
    std::int64_t travelMs_ = kDefaultTravelMs;
    // +1 opening, -1 closing, 0 standing.
    int direction_ = 0;
    std::int64_t runStartMs_ = 0;
    ClockTimer end_;
};

} // namespace halvoro::boardsim
