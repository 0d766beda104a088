#pragma once

#include "SimulatedKind.h"

namespace halvoro::boardsim {

// A Combo wall panel: it keeps the scenes and favourite items its configuration ("com" 1) names
// and reports them back, as the panel does once it took them; a full-state request finds them in
// its state.
class SimulatedTouchPanel final : public SimulatedKind {
public:
    explicit SimulatedTouchPanel(Json& state);

    bool apply(const Json& telegram) override;

private:
    Json& state_;
};

} // namespace halvoro::boardsim
