/*
 * Simulates a mains voltage that wanders on a timer and shows which source feeds the load. step(),
 * new limits and changes at the board all end in settle(), which derives the main voltage,
 * "powerInUse" and "state" from the line and the limits. Whoever changes one of those inputs must
 * call it, or the readings disagree.
 */
#include "SimulatedPower.h"

#include "core/support/JsonCodec.h"

#include <array>

namespace halvoro::boardsim {
namespace {
constexpr int kHighLimit = 3;
constexpr int kLowLimit = 4;
constexpr int kReadings = 17;
constexpr std::int64_t kNominal = 220;
constexpr std::int64_t kFarthestVolt = 1000;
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
    const std::int64_t com = integerIn(telegram, "com", -1);
    switch (com) {
    case kHighLimit:
    case kLowLimit: {
        // A distance, not a voltage: 30 sets the high limit to 250 V, and 40 sets the low one to
        // 180 V.
        const std::int64_t volt = integerIn(telegram, "volt", 0);
        // No protector takes a limit a kilovolt away from the mains.
        if (volt < -kFarthestVolt || volt > kFarthestVolt) return true;
        if (com == kHighLimit)
            state_["high"] = kNominal + volt;
        else
            state_["low"] = kNominal - volt;
        settle();
        return true;
    }
    case kReadings:
        return true;
    default:
        return false;
    }
}

void SimulatedPower::changedAtBoard() {
    // The voltage set at the board becomes the new middle of the wander, which begins again from
    // its first entry.
    base_ = integerIn(state_, "line", kNominal);
    phase_ = 0;
    settle();
}

void SimulatedPower::step() {
    phase_ = (phase_ + 1) % kWander.size();
    // Added to the base, not to the last line value, so the voltage cannot drift: from 220 V the
    // steps give 222, 225, 223, 219 and so on.
    state_["line"] = base_ + kWander[phase_];
    settle();
}

void SimulatedPower::settle() {
    const std::int64_t line = integerIn(state_, "line", kNominal);
    state_["main"] = static_cast<double>(line);
    // Both limits count as inside.
    const bool safe =
        line >= integerIn(state_, "low", 180) && line <= integerIn(state_, "high", 250);
    state_["powerInUse"] = safe ? 1 : 2;
    state_["state"] = safe ? 1 : 2;
}

} // namespace halvoro::boardsim
