/*
 * Keeps the "st" of a door and of a lock in the item's JSON state. The door takes its new state at
 * once, while the lock takes one status now and leaves a timer to set the next.
 */
#include "SimulatedDoor.h"

#include "core/support/JsonCodec.h"

namespace halvoro::boardsim {
namespace {
constexpr std::int64_t kDoorOutputCom = 2;
constexpr std::int64_t kOutputWithTimerCom = 11;
} // namespace

SimulatedDoor::SimulatedDoor(Json& state) : state_(state) {
    if (!state_.contains("st")) state_["st"] = 1;
}

bool SimulatedDoor::apply(const Json& telegram) {
    if (integerIn(telegram, "com", -1) != kDoorOutputCom) return false;
    const std::int64_t asked = integerIn(telegram, "state", -1);
    // Another number leaves "st" alone, yet the telegram still counts as handled.
    if (asked >= 1 && asked <= 3) state_["st"] = asked;
    return true;
}

SimulatedDoorLock::SimulatedDoorLock(Json& state, Clock& clock) : state_(state), relock_(clock) {
    if (!state_.contains("st")) state_["st"] = 0;
}

bool SimulatedDoorLock::apply(const Json& telegram) {
    if (integerIn(telegram, "com", -1) != kOutputWithTimerCom) return false;
    const std::int64_t status = integerIn(telegram, "status", -1);
    const std::int64_t next = integerIn(telegram, "nextStatus", -1);
    const std::int64_t timer = integerIn(telegram, "timer", -1);
    if (status < 0 || next < 0 || timer < 0) return true; // not a pulse the board takes
    state_["st"] = status;
    // `next` is captured by value because the telegram may be gone when the timer fires; stopping
    // the timer there makes the fall back happen once.
    relock_.start(timerMs(timer), [this, next] {
        relock_.stop();
        state_["st"] = next;
    });
    return true;
}

} // namespace halvoro::boardsim
