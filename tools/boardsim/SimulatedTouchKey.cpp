#include "SimulatedTouchKey.h"

#include "core/support/JsonCodec.h"

#include <algorithm>
#include <limits>

namespace halvoro::boardsim {
namespace {
constexpr int kOptions = 1;
constexpr int kScene = 2;
constexpr int kLongScene = 4;
constexpr int kLocks = 5;
constexpr std::int64_t kDefaultLockMs = 600000;
} // namespace

SimulatedTouchKey::SimulatedTouchKey(Json& state, Report report)
    : state_(state), report_(std::move(report)) {
    const Json white = {{"r", 255}, {"g", 255}, {"b", 255}};
    const Json black = {{"r", 0}, {"g", 0}, {"b", 0}};
    const std::pair<const char*, Json> defaults[] = {
        {"onColor", white},     {"offColor", black},           {"logoColor", black},
        {"keyBrightness", 100}, {"logoBrightness", 100},       {"lockTimeout", kDefaultLockMs},
        {"lockable", 1},        {"lockStatus", Json::array()}, {"scenes", Json::array()}};
    for (const auto& [key, value] : defaults)
        if (!state_.contains(key)) state_[key] = value;
    unlock_.setSingleShot(true);
    QObject::connect(&unlock_, &QTimer::timeout, [this] {
        state_["lockStatus"] = Json::array();
        report_();
    });
}

void SimulatedTouchKey::apply(const Json& telegram) {
    switch (telegram.value("com", -1)) {
    case kOptions:
        for (const char* key :
             {"onColor", "offColor", "logoColor", "keyBrightness", "logoBrightness", "lockTimeout"})
            if (telegram.contains(key)) state_[key] = telegram[key];
        return;
    case kScene:
        return setScene(telegram, "scene");
    case kLongScene:
        return setScene(telegram, "longScene");
    case kLocks: {
        state_["lockStatus"] = telegram.value("lockStatus", Json::array());
        const std::int64_t lockMs = telegram.value("lockTimeout", kDefaultLockMs);
        state_["lockTimeout"] = lockMs;
        if (state_["lockStatus"].empty())
            unlock_.stop();
        else
            unlock_.start(
                int(std::clamp<std::int64_t>(lockMs, 0, std::numeric_limits<int>::max())));
        return;
    }
    default:
        for (const auto& [key, value] : telegram.items())
            if (key != "com") state_[key] = value;
    }
}

void SimulatedTouchKey::setScene(const Json& telegram, const char* press) {
    const Json key = telegram.value("key", Json());
    Json& scenes = state_["scenes"];
    if (!scenes.is_array()) scenes = Json::array();
    for (Json& entry : scenes)
        if (entry.value("key", Json()) == key) {
            entry[press] = telegram.value("scene", 0);
            return;
        }
    Json entry = {{"key", key}, {"scene", 0}, {"longScene", 0}};
    entry[press] = telegram.value("scene", 0);
    scenes.push_back(std::move(entry));
}

} // namespace halvoro::boardsim
