#pragma once

#include "SimulatedKind.h"
#include "core/support/ClockTimer.h"

#include <cstddef>
#include <string>

namespace halvoro::boardsim {

// A sensor whose one reading wanders about its base every `kStepMs`, reported each time: a
// meter's value, a gas concentration, a brightness, a distance. The base is the reading the
// items file gives, else the kind's own; a whole base wanders in whole steps, a fraction in
// fractions. Its telegrams follow the plain rule.
class SimulatedReading final : public SimulatedKind {
public:
    static constexpr std::int64_t kStepMs = 1500;

    struct Reading {
        std::string key;
        // The reading before the items file says otherwise.
        Json base;
        // How far one step of the wander goes.
        double stride = 1;
    };

    SimulatedReading(Json& state, Clock& clock, Report report, Reading reading);

    bool apply(const Json&) override { return false; }
    void changedAtBoard() override;

private:
    void step();

    Json& state_;
    Report report_;
    Reading reading_;
    ClockTimer ticks_;
    Json base_;
    std::size_t phase_ = 0;
};

} // namespace halvoro::boardsim
