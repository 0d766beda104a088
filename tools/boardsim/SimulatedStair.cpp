/*
 * Holds the output and settings of a stair light, with no timer and no reports of its own. The
 * constructor fills in what the given state lacks, and apply() copies listed keys from a telegram
 * into it. The two key lists decide what a telegram can change; other keys it carries, such as
 * "com", stay out of the state.
 */
#include "SimulatedStair.h"

#include "core/support/JsonCodec.h"

#include <utility>

namespace halvoro::boardsim {
namespace {

constexpr std::int64_t kStairSettings = 1;
constexpr std::int64_t kStairOutput = 2;

constexpr const char* kStairOutputKeys[] = {"st", "br", "r", "g", "b"};
constexpr const char* kStairSettingKeys[] = {"sensorState",  "stepDelay", "timeout",
                                             "deactiveTime", "on_br",     "off_br",
                                             "on_color",     "off_color", "effect"};

} // namespace

SimulatedStair::SimulatedStair(Json& state) : state_(state) {
    // The two colours are unsigned, so they are stored as positive numbers: 0xFF000000 as
    // 4278190080. "effectsCount" is in neither key list, so no telegram changes it.
    const std::pair<const char*, Json> defaults[] = {{"st", 0},
                                                     {"br", 100},
                                                     {"r", 255},
                                                     {"g", 255},
                                                     {"b", 255},
                                                     {"sensorState", 0},
                                                     {"stepDelay", 5},
                                                     {"timeout", 10000},
                                                     {"deactiveTime", 0},
                                                     {"on_br", 100},
                                                     {"off_br", 0},
                                                     {"on_color", 0xFFFFFFFFu},
                                                     {"off_color", 0xFF000000u},
                                                     {"effect", 0},
                                                     {"effectsCount", kEffectsCount}};
    for (const auto& [key, value] : defaults)
        if (!state_.contains(key)) state_[key] = value;
}

bool SimulatedStair::apply(const Json& telegram) {
    const std::int64_t com = integerIn(telegram, "com", -1);
    // Other telegrams are accepted as well, but change nothing.
    if (com != kStairOutput && com != kStairSettings) return true;
    // Both kinds of telegram set the output, while the settings below need "com" 1: a "timeout"
    // sent with "com" 2 is ignored. Keys left out keep their values.
    for (const char* key : kStairOutputKeys)
        if (telegram.contains(key)) state_[key] = telegram[key];
    if (com == kStairSettings)
        for (const char* key : kStairSettingKeys)
            if (telegram.contains(key)) state_[key] = telegram[key];
    return true;
}

} // namespace halvoro::boardsim
