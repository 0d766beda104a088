#include "SimulatedPower.h"

#include "core/support/JsonCodec.h"

#include <array>

namespace halvoro::boardsim {
namespace {
constexpr int kHighLimit = 3;
constexpr int kLowLimit = 4;
constexpr int kReadings = 17;
constexpr std::int64_t kNominal = 220;
// How far the mains stray from their base, one step after another.
constexpr std::array<std::int64_t, 8> kWander = {0, 2, 5, 3, -1, -4, -2, 1};
} // namespace

SimulatedPower::SimulatedPower(Json& state, Clock& clock) : state_(state), ticks_(clock) {
    const std::pair<const char*, std::int64_t> defaults[] = {
        {"line", kNominal}, {"high", 250}, {"low", 180}, {"powerInUse", 1}, {"state", 1}};
    for (const auto& [key, value] : defaults)
        if (!state_.contains(key)) state_[key] = value;
    if (!state_.contains("backup")) state_["backup"] = 0;
    base_ = integerIn(state_, "line", kNominal);
    settle();
    ticks_.start(kStepMs, [this] { step(); });
}

bool SimulatedPower::apply(const Json& telegram) {
    switch (integerIn(telegram, "com", -1)) {
    case kHighLimit:
        state_["high"] = kNominal + integerIn(telegram, "volt", 0);
        settle();
        return true;
    case kLowLimit:
        state_["low"] = kNominal - integerIn(telegram, "volt", 0);
        settle();
        return true;
    case kReadings:
        return true;
    default:
        return false;
    }
}

void SimulatedPower::changedAtBoard() {
    base_ = integerIn(state_, "line", kNominal);
    phase_ = 0;
    settle();
}

void SimulatedPower::step() {
    phase_ = (phase_ + 1) % kWander.size();
    state_["line"] = base_ + kWander[phase_];
    settle();
}

void SimulatedPower::settle() {
    const std::int64_t line = integerIn(state_, "line", kNominal);
    state_["main"] = static_cast<double>(line);
    const bool safe =
        line >= integerIn(state_, "low", 180) && line <= integerIn(state_, "high", 250);
    state_["powerInUse"] = safe ? 1 : 2;
    state_["state"] = safe ? 1 : 2;
}

} // namespace halvoro::boardsim
