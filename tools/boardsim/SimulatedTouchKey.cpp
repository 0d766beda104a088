/*
 * Keeps a key panel's appearance, scenes and locks in the shared state. apply() handles each
 * telegram at once, passing scene telegrams to setScene(). Locks also start the unlock_ timer,
 * whose callback later clears them and reports without a further telegram.
 */
#include "SimulatedTouchKey.h"

#include "core/support/JsonCodec.h"

#include <algorithm>

namespace halvoro::boardsim {
namespace {
constexpr int kOptions = 1;
constexpr int kScene = 2;
constexpr int kLongScene = 4;
constexpr int kLocks = 5;
constexpr std::int64_t kDefaultLockMs = 600000;
} // namespace

SimulatedTouchKey::SimulatedTouchKey(Json& state, Clock& clock, Report report)
    : state_(state), report_(std::move(report)), unlock_(clock) {
    const Json white = {{"r", 255}, {"g", 255}, {"b", 255}};
    const Json black = {{"r", 0}, {"g", 0}, {"b", 0}};
    const std::pair<const char*, Json> defaults[] = {
        {"onColor", white},     {"offColor", black},           {"logoColor", black},
        {"keyBrightness", 100}, {"logoBrightness", 100},       {"lockTimeout", kDefaultLockMs},
        {"lockable", 1},        {"lockStatus", Json::array()}, {"scenes", Json::array()}};
    for (const auto& [key, value] : defaults)
        if (!state_.contains(key)) state_[key] = value;
}

bool SimulatedTouchKey::apply(const Json& telegram) {
    switch (integerIn(telegram, "com", -1)) {
    case kOptions:
        // A new "lockTimeout" is only stored here; locks already running keep the time they were
        // started with.
        for (const char* key :
             {"onColor", "offColor", "logoColor", "keyBrightness", "logoBrightness", "lockTimeout"})
            if (telegram.contains(key)) state_[key] = telegram[key];
        return true;
    case kScene:
        setScene(telegram, "scene");
        return true;
    case kLongScene:
        setScene(telegram, "longScene");
        return true;
    case kLocks: {
        // The list replaces the old one as a whole, so a key left out is unlocked, and a telegram
        // without a list unlocks them all.
        state_["lockStatus"] = telegram.value("lockStatus", Json::array());
        const std::int64_t lockMs = integerIn(telegram, "lockTimeout", kDefaultLockMs);
        state_["lockTimeout"] = lockMs;
        // With nothing locked there is nothing to end, so a countdown left from earlier locks is
        // stopped.
        if (state_["lockStatus"].empty()) {
            unlock_.stop();
            return true;
        }
        unlock_.start(timerMs(lockMs), [this] {
            // The timer repeats; stopping it makes the unlocking happen once for each locking.
            unlock_.stop();
            state_["lockStatus"] = Json::array();
            report_();
        });
        return true;
    }
    default:
        return false;
    }
}

// `press` names the field to write, while the number comes from the telegram's "scene" for both
// presses. "com" 4 with key 2 and scene 7 sets "longScene" to 7 and leaves a known key's short
// press scene alone; a new key gets 0 for it.
void SimulatedTouchKey::setScene(const Json& telegram, const char* press) {
    const Json key = telegram.value("key", Json());
    Json& scenes = state_["scenes"];
    if (!scenes.is_array()) scenes = Json::array();
    for (Json& entry : scenes)
        if (entry.value("key", Json()) == key) {
            entry[press] = integerIn(telegram, "scene", 0);
            return;
        }
    Json entry = {{"key", key}, {"scene", 0}, {"longScene", 0}};
    entry[press] = integerIn(telegram, "scene", 0);
    scenes.push_back(std::move(entry));
}

} // namespace halvoro::boardsim
