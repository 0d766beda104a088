#pragma once

#include "SimulatedKind.h"

namespace halvoro::boardsim {

// A stair light: the board sweeps its steps by itself, so it keeps and reports only its output
// and settings. It starts as a fresh board reports one (off, full brightness, white, presence
// control off, its built-in effects offered); "com" 2 sets the output ("st", "br", "r", "g",
// "b"), "com" 1 the settings together with the output. A stair light keeps no programs: the
// program keys a settings telegram carries are not its state.
class SimulatedStair final : public SimulatedKind {
public:
    // The built-in effects the board offers for a stair light.
    static constexpr std::int64_t kEffectsCount = 20;

    explicit SimulatedStair(Json& state);

    bool apply(const Json& telegram) override;

private:
    Json& state_;
};

} // namespace halvoro::boardsim
