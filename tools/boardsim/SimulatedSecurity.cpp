/*
 * Simulates an alarm panel's settings, arming and list of remotes, all held in the shared state.
 * apply() changes the state and fills answer_ where a telegram calls for a reply; disarming,
 * learning and accepted arming leave it null. An arming delay is run by arming_, whose callback
 * sets the status and reports later, outside apply().
 */
#include "SimulatedSecurity.h"

#include <algorithm>

namespace halvoro::boardsim {
namespace {
constexpr int kSet = 4;
constexpr int kSaveRemote = 13;
constexpr int kGetRemotes = 14;
constexpr int kDeleteRemote = 15;
constexpr int kLearn = 21;
constexpr int kRefusedToArm = 17;
constexpr std::int64_t kSecondMs = 1000;
} // namespace

SimulatedSecurity::SimulatedSecurity(Json& state, Clock& clock, Report report)
    : state_(state), report_(std::move(report)), arming_(clock) {
    const std::pair<const char*, Json> defaults[] = {
        {"status", 0},    {"enableDelay", 0},       {"alarmOff", 0},
        {"guardTime", 0}, {"alarm", false},         {"delayCounter", 0},
        {"voice", ""},    {"zones", Json::array()}, {"remotes", Json::array()},
        {"learn", 0}};
    for (const auto& [key, value] : defaults)
        if (!state_.contains(key)) state_[key] = value;
}

bool SimulatedSecurity::apply(const Json& telegram) {
    // Cleared first, so that a telegram without a reply does not repeat the one before.
    answer_ = nullptr;
    switch (integerIn(telegram, "com", -1)) {
    case kSet: {
        // The settings go in before arm() runs, because it reads "enableDelay" from the state.
        for (const char* key :
             {"enableDelay", "alarmOff", "guardTime", "alarm", "delayCounter", "voice", "zones"})
            if (telegram.contains(key)) state_[key] = telegram[key];
        // A telegram without "status" counts as 0 and disarms.
        arm(integerIn(telegram, "status", 0));
        return true;
    }
    case kLearn:
        state_["learn"] = integerIn(telegram, "learn", 0);
        return true;
    case kSaveRemote: {
        Json& remotes = state_["remotes"];
        remotes.push_back({{"index", std::int64_t(remotes.size()) + 1},
                           {"code", integerIn(telegram, "code", 0)},
                           {"name", telegram.value("name", "")},
                           {"enableKey", integerIn(telegram, "enableKey", 0)},
                           {"disableKey", integerIn(telegram, "disableKey", 0)}});
        answerRemotes();
        return true;
    }
    case kDeleteRemote: {
        Json& remotes = state_["remotes"];
        const std::int64_t code = integerIn(telegram, "code", 0);
        // Removes each remote with this code, however many share it; with no match the list is
        // answered unchanged.
        remotes.erase(std::remove_if(remotes.begin(), remotes.end(),
                                     [code](const Json& remote) {
                                         return integerIn(remote, "code", 0) == code;
                                     }),
                      remotes.end());
        answerRemotes();
        return true;
    }
    case kGetRemotes:
        answerRemotes();
        return true;
    default:
        return false;
    }
}

void SimulatedSecurity::arm(std::int64_t status) {
    // A new request ends a running countdown first, so disarming during the delay keeps the panel
    // from arming afterwards.
    arming_.stop();
    if (status == 0) {
        state_["status"] = 0;
        return;
    }
    const Json open = state_.value("openZones", Json::array());
    // A refusal leaves "status" as it was and gives the open zones as the reason.
    if (open.is_array() && !open.empty()) {
        answer_ = {{"id", state_.value("id", Json())}, {"com", kRefusedToArm}, {"faults", open}};
        return;
    }
    const std::int64_t delay = integerIn(state_, "enableDelay", 0);
    if (delay <= 0) {
        state_["status"] = 1;
        return;
    }
    // The delay is in seconds, so 30 becomes 30000 ms. It is capped before the multiplication, so
    // a huge value cannot overflow. Until the timer fires "status" keeps its old value.
    arming_.start(timerMs(std::min(delay, kLongestTimerMs / kSecondMs) * kSecondMs), [this] {
        // The timer repeats, so it is stopped here to arm and report once.
        arming_.stop();
        state_["status"] = 1;
        report_();
    });
}

void SimulatedSecurity::answerRemotes() {
    answer_ = {{"id", state_.value("id", Json())}, {"remotes", state_["remotes"]}};
}

} // namespace halvoro::boardsim
