/*
 * Keeps a light's output and colour slots in the shared state and cycles its colour through those
 * slots. An output telegram or a change at the board leads to playOrStop(), which decides from the
 * state alone whether the timer runs. The timer's step() then copies one slot into "r", "g" and
 * "b" and reports.
 */
#include "SimulatedRgb.h"

#include "core/support/JsonCodec.h"

#include <algorithm>

namespace halvoro::boardsim {
namespace {
constexpr int kOutput = 2;
constexpr int kSlotColor = 15;
constexpr std::int64_t kMultiColorMode = 2;

Json black() {
    return Json{{"r", 0}, {"g", 0}, {"b", 0}};
}
} // namespace

SimulatedRgb::SimulatedRgb(Json& state, Clock& clock, Report report)
    : state_(state), report_(std::move(report)), sequence_(clock) {
    const std::pair<const char*, std::int64_t> defaults[] = {
        {"st", 0}, {"r", 255}, {"g", 255}, {"b", 255}, {"mode", 1}, {"swt", 1000}, {"cn", 1}};
    for (const auto& [key, value] : defaults)
        if (!state_.contains(key)) state_[key] = value;
    Json& slots = state_["colors"];
    if (!slots.is_array()) slots = Json::array();
    // A shorter list is padded with black, so step() finds a slot at each index below kSlots.
    while (slots.size() < kSlots)
        slots.push_back(black());
    playOrStop();
}

bool SimulatedRgb::apply(const Json& telegram) {
    switch (integerIn(telegram, "com", -1)) {
    case kOutput:
        for (const char* key : {"a", "r", "g", "b", "mode", "st", "swt", "cn"})
            if (telegram.contains(key)) state_[key] = telegram[key];
        // An output telegram starts the list over from its first slot; a change at the board keeps
        // the place.
        next_ = 0;
        playOrStop();
        return true;
    case kSlotColor: {
        const std::int64_t index = integerIn(telegram, "index", -1);
        // A slot outside the list is no slot: the board keeps its list as it is.
        if (index >= 0 && std::size_t(index) < kSlots)
            state_["colors"][std::size_t(index)] = Json{{"r", integerIn(telegram, "r", 0)},
                                                        {"g", integerIn(telegram, "g", 0)},
                                                        {"b", integerIn(telegram, "b", 0)}};
        if (telegram.contains("cn")) state_["cn"] = telegram["cn"];
        return true;
    }
    default:
        return false;
    }
}

void SimulatedRgb::changedAtBoard() {
    playOrStop();
}

void SimulatedRgb::playOrStop() {
    const std::int64_t count = integerIn(state_, "cn", 0);
    const bool plays = integerIn(state_, "st", 0) == 1 &&
                       integerIn(state_, "mode", 1) == kMultiColorMode && count > 0;
    if (!plays) {
        sequence_.stop();
        return;
    }
    // The floor is applied last, so no change time can make the steps come faster than every 50
    // ms.
    sequence_.start(std::max(timerMs(integerIn(state_, "swt", 0)), kShortestStepMs),
                    [this] { step(); });
}

void SimulatedRgb::step() {
    // "cn" is stored unchecked, so it is held to 0 to 12 here: 20 plays twelve slots, -1 plays
    // none.
    const std::size_t count = std::min<std::size_t>(
        std::size_t(std::max<std::int64_t>(integerIn(state_, "cn", 0), 0)), kSlots);
    if (count == 0) return;
    // The count may have shrunk since the last step: with next_ at 5 and three colours, slot 2
    // plays and next_ becomes 0.
    const Json& slot = state_["colors"][next_ % count];
    next_ = (next_ + 1) % count;
    for (const char* key : {"r", "g", "b"})
        state_[key] = integerIn(slot, key, 0);
    if (report_) report_();
}

} // namespace halvoro::boardsim
