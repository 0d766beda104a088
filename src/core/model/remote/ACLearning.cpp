/*
 * Walks a user through learning codes, one machine for a whole air conditioner and one for a
 * single extra button. Choices and captures move a machine forward only at the step that expects
 * them; at other steps they leave the step as it is. Both capture methods first pass the
 * information object to takeCaptureFormat, which keeps a remote's codes in one format, and only
 * then look at the step. The whole-unit machine writes into the remote as it goes, while the
 * button machine collects its choices and adds the button to the remote once its code arrives.
 */
#include "core/model/remote/ACLearning.h"

#include "core/model/remote/ACState.h"
#include "core/model/remote/URRemote.h"
#include "core/support/JsonRead.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace halvoro {

namespace {

constexpr std::int64_t kAirConditionerViewType = 9;

// A list of integers under `key`; none when absent.
std::optional<std::vector<std::int64_t>> integersOf(const Json& info, std::string_view key) {
    const Json* list = json::optionalList(info, key);
    if (list == nullptr) {
        return std::nullopt;
    }
    std::vector<std::int64_t> values;
    for (const Json& value : *list) {
        // One wrong element rejects the whole list, so no partly read list is returned.
        if (!value.is_number_integer()) {
            json::wrongType(key, "a list of integers");
        }
        values.push_back(value.get<std::int64_t>());
    }
    return values;
}

// Creates the code set on first use, so callers can write without testing for it.
ACCode& learnedCode(URRemote& remote) {
    if (!remote.code) {
        remote.code = ACCode();
    }
    return *remote.code;
}

} // namespace

bool takeCaptureFormat(URRemote& remote, const Json& info) {
    const Json* raw = json::find(info, "isRaw");
    // Absence is kept apart from false: a capture that does not tell its format neither fixes nor
    // contradicts the remote's.
    const std::optional<bool> isRaw =
        raw == nullptr ? std::nullopt : std::optional(json::boolean(raw, "isRaw"));
    const Json* bits = json::find(info, "bits");
    const std::int64_t bitsValue = json::integer(bits, "bits");
    // Pairs each key with the remote's member it fills; "footer" must stay last, as its index 3 is
    // used below.
    constexpr std::array<std::pair<std::string_view, std::vector<std::int64_t> URRemote::*>, 4>
        parts = {{{"header", &URRemote::header},
                  {"zero", &URRemote::zero},
                  {"one", &URRemote::one},
                  {"footer", &URRemote::footer}}};
    // Everything is read into locals first, so a mistyped key throws while the remote is still
    // untouched.
    std::array<std::optional<std::vector<std::int64_t>>, 4> partValues;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        partValues[i] = integersOf(info, parts[i].first);
    }
    const bool hasFooter = json::boolean(info, "hasFooter");

    if (isRaw) {
        if (remote.rawFormatFixed && remote.isRaw != *isRaw) {
            return false;
        }
        if (!remote.rawFormatFixed) {
            remote.isRaw = *isRaw;
            remote.rawFormatFixed = true;
        }
    }
    if (!remote.isRaw) {
        // Bits already known, 1 or more, are kept; later captures only fill gaps.
        if (remote.bits < 1 && bits != nullptr) {
            remote.bits = bitsValue;
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            auto& part = remote.*parts[i].second;
            // A part the remote already has wins over the capture's, so the first non-empty one
            // stays.
            if (part.empty() && partValues[i]) {
                part = std::move(*partValues[i]);
            }
        }
        // The last part says whether the format has a footer at all.
        remote.hasFooter = partValues[3].has_value() && hasFooter;
    }
    return true;
}

ACLearning::ACLearning(URRemote& remote) {
    remote.viewType = kAirConditionerViewType;
    remote.ac = true;
    learnedCode(remote);
}

void ACLearning::chooseMode(URRemote& remote, ACMode mode) {
    if (step_ == LearnSteps::ModeSelect) {
        learnedCode(remote).mode = static_cast<std::int64_t>(mode);
        step_ = LearnSteps::FanSelect;
    }
}

void ACLearning::chooseFan(URRemote& remote, ACFan fan) {
    if (step_ == LearnSteps::FanSelect) {
        learnedCode(remote).fan = static_cast<std::int64_t>(fan);
        step_ = LearnSteps::PowerOff;
        // From here on the steps move by captures instead of choices.
        waiting_ = true;
    }
}

ACCaptureResult ACLearning::capture(URRemote& remote, const Json& info,
                                    std::vector<std::int64_t> code) {
    remote.freq = kACCaptureFrequency;
    if (!takeCaptureFormat(remote, info)) {
        return ACCaptureResult::otherFormat;
    }
    ACCode& learned = learnedCode(remote);
    switch (step_) {
    case LearnSteps::PowerOff:
        learned.power.push_back(std::move(code));
        step_ = LearnSteps::PowerOn;
        return ACCaptureResult::stored;
    case LearnSteps::PowerOn:
        // Switching on sets the lowest temperature too.
        learned.power.push_back(code);
        // The code was copied into the power list just before, so it can be moved here. It becomes
        // entry 0, for 16, which is why TempSet starts at 17.
        learned.temp.push_back(std::move(code));
        step_ = LearnSteps::TempSet;
        return ACCaptureResult::stored;
    case LearnSteps::TempSet:
        learned.temp.push_back(std::move(code));
        // Tested after storing, so the capture for 32 is kept: 17 to 32 are 16 captures, 17
        // entries with the one for 16.
        if (nextTemperature_ == kACMaxTemperature) {
            step_ = LearnSteps::Save;
            waiting_ = false;
        } else {
            ++nextTemperature_;
        }
        return ACCaptureResult::stored;
    default:
        return ACCaptureResult::dropped;
    }
}

ACButtonLearning::ACButtonLearning(std::int64_t number) : chosenTemperature_(kACMinTemperature) {
    button_.id = number;
}

void ACButtonLearning::chooseMode(ACMode mode) {
    if (step_ == ButtonLearnSteps::ModeSelect) {
        button_.mode = static_cast<std::int64_t>(mode);
        step_ = ButtonLearnSteps::FanSelect;
    }
}

void ACButtonLearning::chooseFan(ACFan fan) {
    if (step_ == ButtonLearnSteps::FanSelect) {
        button_.fan = static_cast<std::int64_t>(fan);
        step_ = ButtonLearnSteps::TempSelect;
    }
}

void ACButtonLearning::raiseTemperature() {
    // Clamped, so raising at 32 stays at 32. The choice reaches the button only when nextStep
    // leaves TempSelect.
    chosenTemperature_ = std::min(chosenTemperature_ + 1, kACMaxTemperature);
}

void ACButtonLearning::lowerTemperature() {
    chosenTemperature_ = std::max(chosenTemperature_ - 1, kACMinTemperature);
}

void ACButtonLearning::nextStep() {
    // PowerOff is passed by this call, not by a capture; PowerOn is left only when a capture is
    // stored.
    if (step_ == ButtonLearnSteps::TempSelect) {
        button_.temp = chosenTemperature_;
        step_ = ButtonLearnSteps::PowerOff;
    } else if (step_ == ButtonLearnSteps::PowerOff) {
        step_ = ButtonLearnSteps::PowerOn;
    }
}

ACCaptureResult ACButtonLearning::capture(URRemote& remote, const Json& info,
                                          std::vector<std::int64_t> code) {
    remote.freq = json::integer(info, "freq", kACCaptureFrequency);
    if (!takeCaptureFormat(remote, info)) {
        return ACCaptureResult::otherFormat;
    }
    // The format check has already run, so even a dropped capture can fix the remote's format.
    if (step_ != ButtonLearnSteps::PowerOn) {
        return ACCaptureResult::dropped;
    }
    button_.data = std::move(code);
    auto& buttons = learnedCode(remote).buttons;
    // Removing the same number first keeps one button per number: learning button 3 again replaces
    // it and moves it to the end.
    std::erase_if(buttons, [this](const ACButton& b) { return b.id == button_.id; });
    // Copied rather than moved, so button() still gives the finished button afterwards.
    buttons.push_back(button_);
    step_ = ButtonLearnSteps::Save;
    return ACCaptureResult::stored;
}

} // namespace halvoro
