#pragma once

#include "core/support/ClockTimer.h"

#include <cstdint>

namespace halvoro {

class AppRoutes;
class AuthFlows;
class Auth;
class Clock;

// The minute-by-minute end of support staff's access: each building's remaining minutes go down
// while above 1; at 1 a building reached only as a support employee is dropped from the session,
// which is then saved, and the dashboard replaces the building page that showed it.
class SupportAccessCountdown {
public:
    struct Parts {
        Auth& auth;
        Clock& clock;
        AuthFlows& flows;
        AppRoutes& routes;
    };
    static constexpr std::int64_t kTickMs = 60000;

    explicit SupportAccessCountdown(Parts parts) : parts_(parts), timer_(parts.clock) {}

    // Ticks every minute from now on.
    void start();
    void tick();

private:
    Parts parts_;
    ClockTimer timer_;
};

} // namespace halvoro
