/*
 * Runs the learning of one extra air-conditioner button as a small loop: learning_ holds the step
 * and the chosen state, a tap or a stored capture changes it, and redraw turns the current step
 * into a screen. The steppers of the temperature screen are the exception, as they only rewrite
 * the label. The widgets of a step are replaced at the next redraw, so the pointers to them are
 * reset there. The frame's learn mode starts in the constructor, but captures are listened for
 * only from the first learn reply on.
 */
#include "ui/remote/ac/AddACRemoteButtonDialog.h"

#include "core/model/remote/URRemote.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace halvoro {
namespace {

constexpr int kAcButtonStepperSide = 40;
constexpr int kAcButtonSignSize = 24;
constexpr int kAcButtonTemperatureSize = 32;

} // namespace

AddACRemoteButtonDialog::AddACRemoteButtonDialog(
    Parts parts, std::int64_t number, std::function<void(const std::shared_ptr<URRemote>&)> onSaved)
    : ACLearningFrame(parts, textIn(parts.screens.context.language, "افزودن دستور ", "Add command ",
                                    "Add command ") +
                                 QString::number(number)),
      learning_(number), onSaved_(std::move(onSaved)) {
    // Captures count only once the board says it listens.
    startLearning([this] {
        // Further learn replies may follow the first; the flag keeps the captures connected once,
        // as a second connection would hand one capture over twice.
        if (capturing_) return;
        capturing_ = true;
        listenForCaptures([this](const Json& info, std::vector<std::int64_t> code) {
            // The result goes back to the frame, which warns about a code in another format; only
            // a stored code leads to a new screen.
            const ACCaptureResult result = learning_.capture(remote(), info, std::move(code));
            if (result == ACCaptureResult::stored) redraw();
            return result;
        });
    });
    connect(doneButton(), &QAbstractButton::clicked, this, [this] {
        if (learning_.step() != ButtonLearnSteps::Save) return;
        // Copies are taken because the callback runs after the dialog closes, when its members may
        // be gone; the shared pointer keeps the remote alive until then.
        finish([onSaved = onSaved_, remote = remotePtr()] {
            if (onSaved) onSaved(remote);
        });
    });
    redraw();
}

QAbstractButton* AddACRemoteButtonDialog::nextStepButton() {
    auto* button = new QPushButton(text("مرحله بعد", "next step"));
    screens().context.theme.simpleButtonStyle.applyTo(*button);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this] {
        learning_.nextStep();
        redraw();
    });
    next_ = button;
    return button;
}

QWidget* AddACRemoteButtonDialog::tempScreen() {
    auto* screen = new QWidget;
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    // `change` names the method of learning_ to call, so both buttons share one body. The outer
    // captures by reference are used only while the screen is built; the click handler copies what
    // it needs.
    const auto stepper = [&](const QString& sign, void (ACButtonLearning::*change)()) {
        auto* button = new QPushButton(sign);
        screens().context.theme.simpleButtonStyle.applyTo(*button);
        button->setFixedSize(kAcButtonStepperSide, kAcButtonStepperSide);
        // The theme's style sheet sets the buttons' font: the sign's size goes the same way.
        button->setStyleSheet(QStringLiteral("font-size: %1px;").arg(kAcButtonSignSize));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, change] {
            (learning_.*change)();
            // The value is read back from learning_, so the label shows what was really kept. No
            // redraw follows, so the button stays in place for repeated taps.
            temperature_->setText(QString::number(learning_.chosenTemperature()));
        });
        return button;
    };
    minus_ = stepper(QStringLiteral("−"), &ACButtonLearning::lowerTemperature);
    plus_ = stepper(QStringLiteral("+"), &ACButtonLearning::raiseTemperature);
    temperature_ = new QLabel(QString::number(learning_.chosenTemperature()));
    temperature_->setAlignment(Qt::AlignCenter);
    QFont font = temperature_->font();
    font.setPixelSize(kAcButtonTemperatureSize);
    font.setBold(true);
    temperature_->setFont(font);
    // In the reading direction: minus first, at the right in Persian and Arabic.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(minus_);
    row->addWidget(temperature_);
    row->addWidget(plus_);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(nextStepButton());
    column->addStretch(1);
    return screen;
}

void AddACRemoteButtonDialog::redraw() {
    // Reset before the switch, as tempScreen and nextStepButton set these again for the steps that
    // have them; at the other steps they stay null.
    minus_ = plus_ = next_ = nullptr;
    temperature_ = nullptr;
    setDoneShown(learning_.step() == ButtonLearnSteps::Save);
    const ACButton& button = learning_.button();
    const ACPanelShown chosen{.mode = static_cast<ACMode>(button.mode),
                              .fan = static_cast<ACFan>(button.fan),
                              .temperature = learning_.chosenTemperature()};
    switch (learning_.step()) {
    case ButtonLearnSteps::ModeSelect:
        return showStep(text("حالت را انتخاب کنید", "Select mode"),
                        modeSelectScreen([this](ACMode mode) {
                            learning_.chooseMode(mode);
                            redraw();
                        }));
    case ButtonLearnSteps::FanSelect:
        return showStep(text("سرعت فن را انتخاب کنید", "Select fan speed"),
                        fanSelectScreen([this](ACFan fan) {
                            learning_.chooseFan(fan);
                            redraw();
                        }));
    case ButtonLearnSteps::TempSelect:
        return showStep(
            text("دما را روی مقدار دلخواه تنظیم کنید", "Set the temperature to the desired value"),
            tempScreen());
    // The user leaves this step with the next button; the power-on step has none and waits for a
    // stored capture.
    case ButtonLearnSteps::PowerOff:
        return showStep(text("دما را روی مقدار انتخاب شده و حالت و فن را روی موارد انتخاب شده "
                             "قرار دهید، سپس کولر را خاموش کنید",
                             "Set the temperature to the selected value and set the mode and fan "
                             "to the selected state, then turn off the cooler"),
                        nextStepButton(), chosen);
    case ButtonLearnSteps::PowerOn:
        return showStep(text("کولر گازی را روشن کنید", "Turn on the air conditioner"), nullptr,
                        chosen);
    case ButtonLearnSteps::Save:
        return showStep(text("تنظیم ریموت کولر گازی به اتمام رسید.",
                             "Setting the remote control of the air conditioner has been "
                             "completed."),
                        nullptr);
    }
}

// The dialog keeps `screens` by reference, so it has to outlive the dialog. The building is held
// weakly once the dialog is open, while the item and the remote are shared.
void openAcButtonLearning(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                          const std::shared_ptr<UniversalRemote>& item,
                          const std::shared_ptr<URRemote>& remote, std::int64_t number,
                          std::function<void(const std::shared_ptr<URRemote>&)> onSaved,
                          QWidget* from) {
    DialogRoute::open(from, new AddACRemoteButtonDialog({screens, building, item, remote}, number,
                                                        std::move(onSaved)));
}

} // namespace halvoro
