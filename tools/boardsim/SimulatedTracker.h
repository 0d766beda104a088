#pragma once

#include "SimulatedKind.h"
#include "core/support/ClockTimer.h"

namespace halvoro::boardsim {

// A GPS tracker on a car driving round a block: every `kStepMs` ("stepMs" of the items file
// when it says) it reports its next place ("data": lat, lng, speed, sleep and a serial that
// counts the reports), starting from "lat" and "lng" of the items file (a street in Tehran
// unless it says). It parks, asleep, for a few reports once a lap. It takes no telegrams of its
// own.
class SimulatedTracker final : public SimulatedKind {
public:
    static constexpr std::int64_t kStepMs = 3000;
    // Reports per lap of the block.
    static constexpr int kLap = 24;

    SimulatedTracker(Json& state, Clock& clock, Report report);

    bool apply(const Json&) override { return false; }

private:
    void step();

    Json& state_;
    Report report_;
    ClockTimer ticks_;
    double startLat_;
    double startLng_;
    std::int64_t serial_ = 0;
};

} // namespace halvoro::boardsim
