#pragma once

#include "SimulatedKind.h"
#include "core/support/ClockTimer.h"

namespace halvoro::boardsim {

// An alarm panel: "com" 4 takes its settings and zones and arms (after its arming delay) or
// disarms it, but refuses to arm while a zone it watches is open ("openZones" of the items file,
// the channels of the zones' sensors), answering "com" 17 with those channels as "faults".
// "com" 21 starts or ends the learning of a remote; 13 stores a remote, 15 deletes one and 14
// lists them, each answered with the list.
class SimulatedSecurity final : public SimulatedKind {
public:
    SimulatedSecurity(Json& state, Clock& clock, Report report);

    bool apply(const Json& telegram) override;
    const Json* answer() const override { return answer_.is_null() ? nullptr : &answer_; }

private:
    void arm(std::int64_t status);
    void answerRemotes();

    Json& state_;
    Report report_;
    ClockTimer arming_;
    Json answer_;
};

} // namespace halvoro::boardsim
