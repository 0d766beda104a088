#pragma once

#include "core/model/remote/ACButton.h"
#include "core/model/remote/ACCode.h"
#include "core/model/remote/ACFan.h"
#include "core/model/remote/ACMode.h"
#include "core/support/Json.h"

#include <cstdint>
#include <vector>

namespace halvoro {

class URRemote;

// Carrier frequency given to codes captured without one, in Hz.
inline constexpr std::int64_t kACCaptureFrequency = 38000;

// The steps of learning a whole air conditioner.
enum class LearnSteps { ModeSelect, FanSelect, PowerOff, PowerOn, TempSet, Save };
// The steps of learning one extra button.
enum class ButtonLearnSteps { ModeSelect, FanSelect, TempSelect, PowerOff, PowerOn, Save };

enum class ACCaptureResult {
    stored,
    // The step expects no capture.
    dropped,
    // The capture is raw and the remote's codes are not, or the reverse.
    otherFormat,
};

// Fixes the remote's code format at its first capture that tells it ("isRaw" of the capture's
// information object) and refuses, with false, one of the other format after that; for a remote
// that is not raw, copies the decoded format's parts ("bits", "header", "zero", "one", "footer")
// it lacks. Throws json::JsonReadError for a mistyped key, before changing anything.
bool takeCaptureFormat(URRemote& remote, const Json& info);

// Learning a whole air conditioner into a remote's `code`: the off code, the on code (which is
// also 16 °C) and 17 to 32 °C, in one mode and fan speed; 19 captures give 2 power codes and 17
// temperature codes.
class ACLearning {
public:
    // Makes the remote an air-conditioner remote with codes to learn into.
    explicit ACLearning(URRemote& remote);

    LearnSteps step() const { return step_; }
    // The temperature the next capture at TempSet is taken for.
    std::int64_t nextTemperature() const { return nextTemperature_; }
    // Captures are awaited.
    bool waiting() const { return waiting_; }
    // What has been learned may be saved.
    bool canSave() const { return step_ == LearnSteps::TempSet || step_ == LearnSteps::Save; }

    void chooseMode(URRemote& remote, ACMode mode);
    void chooseFan(URRemote& remote, ACFan fan);
    // One complete capture: its information object and its code.
    ACCaptureResult capture(URRemote& remote, const Json& info, std::vector<std::int64_t> code);

private:
    LearnSteps step_ = LearnSteps::ModeSelect;
    std::int64_t nextTemperature_ = 17;
    bool waiting_ = false;
};

// Learning one numbered extra button: a state of its own whose switching-on code is captured.
class ACButtonLearning {
public:
    explicit ACButtonLearning(std::int64_t number);

    ButtonLearnSteps step() const { return step_; }
    const ACButton& button() const { return button_; }
    std::int64_t chosenTemperature() const { return chosenTemperature_; }

    void chooseMode(ACMode mode);
    void chooseFan(ACFan fan);
    // One degree up or down, within 16 to 32.
    void raiseTemperature();
    void lowerTemperature();
    // "next step" at TempSelect and at PowerOff.
    void nextStep();
    // Only the capture at PowerOn becomes the button's code; it replaces every button of the
    // same number, at the end of the remote's buttons.
    ACCaptureResult capture(URRemote& remote, const Json& info, std::vector<std::int64_t> code);

private:
    ButtonLearnSteps step_ = ButtonLearnSteps::ModeSelect;
    ACButton button_;
    std::int64_t chosenTemperature_;
};

} // namespace halvoro
