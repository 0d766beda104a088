/*
 * Drives the learning of a whole air conditioner: learning_ decides the step from the user's
 * choices and the captured codes, and redraw shows that step in the frame. Choices and stored
 * captures both end in redraw, which also sets the spinner and the done button, so the title bar
 * and the screen change together.
 */
#include "ui/remote/ac/AddACRemoteDialog.h"

#include "core/model/remote/ACState.h"
#include "core/model/remote/URRemote.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/toolkit/UiText.h"

#include <QAbstractButton>

namespace halvoro {

// The frame receives a copy of `parts`, so parts.remote is still there for learning_; it must not
// be null.
AddACRemoteDialog::AddACRemoteDialog(Parts parts)
    : ACLearningFrame(parts, textIn(parts.screens.context.language, "افزودن کولر گازی جدید",
                                    "Add new air conditioner", "Add new air conditioner")),
      learning_(*parts.remote) {
    // The learn replies tell this dialog nothing.
    startLearning({});
    // Has to follow startLearning, or the frame would connect nothing. Captures are taken from
    // here on without waiting for a learn reply.
    listenForCaptures([this](const Json& info, std::vector<std::int64_t> code) {
        const ACCaptureResult result = learning_.capture(remote(), info, std::move(code));
        if (result == ACCaptureResult::stored) redraw();
        return result;
    });
    connect(doneButton(), &QAbstractButton::clicked, this, [this] {
        // The state is asked again at the click. The empty callback means nothing more runs after
        // closing.
        if (learning_.canSave()) finish({});
    });
    redraw();
}

// The remote must have its code object by now: mode and fan are read from it and turned into the
// enums the panel takes.
ACPanelShown AddACRemoteDialog::panelAt(std::int64_t temperature, bool off) const {
    const ACCode& code = *remote().code;
    return {.mode = static_cast<ACMode>(code.mode),
            .fan = static_cast<ACFan>(code.fan),
            .temperature = temperature,
            .off = off};
}

void AddACRemoteDialog::redraw() {
    setWaiting(learning_.waiting());
    setDoneShown(learning_.canSave());
    switch (learning_.step()) {
    case LearnSteps::ModeSelect:
        return showStep(text("حالت را انتخاب کنید", "Select mode"),
                        modeSelectScreen([this](ACMode mode) {
                            learning_.chooseMode(remote(), mode);
                            redraw();
                        }));
    case LearnSteps::FanSelect:
        return showStep(text("سرعت فن را انتخاب کنید", "Select fan speed"),
                        fanSelectScreen([this](ACFan fan) {
                            learning_.chooseFan(remote(), fan);
                            redraw();
                        }));
    case LearnSteps::PowerOff:
        return showStep(text("دما را روی کمترین مقدار و حالت و فن را روی موارد انتخاب شده قرار "
                             "دهید، سپس کولر را خاموش کنید",
                             "Set the temperature to the minimum and the mode and the fan to the "
                             "selected mode, then turn off the cooler"),
                        nullptr, panelAt(kACMinTemperature, true));
    case LearnSteps::PowerOn:
        return showStep(text("کولر گازی را روشن کنید", "Turn on the air conditioner"), nullptr,
                        panelAt(kACMinTemperature, false));
    // The sentence and the panel use the same temperature: at 17 both show 17. The degrees stand
    // between two parts of text because Persian puts words after the number.
    case LearnSteps::TempSet: {
        const QString degrees = QString::number(learning_.nextTemperature());
        return showStep(text("دما را روی ", "Set temperature to ") + degrees +
                            text(" درجه تنظیم کنید", ""),
                        nullptr, panelAt(learning_.nextTemperature(), false));
    }
    case LearnSteps::Save:
        return showStep(text("تنظیم ریموت کولر گازی به اتمام رسید.",
                             "Setting the remote control of the air conditioner has been "
                             "completed."),
                        nullptr);
    }
}

void openAcLearning(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                    const std::shared_ptr<UniversalRemote>& item,
                    const std::shared_ptr<URRemote>& remote, QWidget* from) {
    DialogRoute::open(from, new AddACRemoteDialog({screens, building, item, remote}));
}

} // namespace halvoro
