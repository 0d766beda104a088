/*
 * Shows and sets a temperature or humidity controller: automatic control, tolerance, output and
 * one or two limits. The constructor builds the controls, follows the controller and draws once.
 * From then on a change arrives in itemChanged, which takes over the new tolerance and opens or
 * closes the sections before redraw copies the controller's values into the widgets. User actions
 * leave as update commands. Only the tolerance is kept here as well, in shownTolerance_, so that a
 * chosen value shows at once.
 */
#include "ui/items/thcontrol/THControlDialog.h"

#include "core/model/items/thcontrol/THControl.h"
#include "ui/items/common/ClimateCard.h"
#include "ui/items/thcontrol/THControlView.h"
#include "ui/items/thcontrol/THPickerDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ExpandableSection.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/TextRowButton.h"
#include "ui/toolkit/controls/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvoro {
namespace {
constexpr int kTileWidth = 250;
constexpr int kLimitTextSize = 14;
constexpr int kLowestTemperature = -20;
constexpr int kHighestTemperature = 150;
constexpr int kHighestHumidity = 100;
const QColor kSwitchAccent(0x4C, 0xAF, 0x50);
} // namespace

THControlDialog::ToleranceRange THControlDialog::toleranceRange(bool humidity) {
    return humidity ? ToleranceRange{1.0, 1.0, 19} : ToleranceRange{0.2, 0.1, 48};
}

QString THControlDialog::limitText(const QString& prefix, bool humidity, double value,
                                   Language language) {
    const QString quantity =
        humidity ? textIn(language, "رطوبت مطلوب", "desired humidity", "desired humidity")
                 : textIn(language, "دمای مطلوب", "desired temperature", "desired temperature");
    return prefix + QLatin1Char(' ') + quantity + QLatin1Char(' ') +
           withUnit(QString::number(value, 'f', 1),
                    humidity ? QStringLiteral(" %") : QString::fromUtf8(" °C"));
}

// The last two members read controller_ and not the parameter, which has been moved from by then,
// so controller_ has to be declared ahead of them.
THControlDialog::THControlDialog(std::shared_ptr<THControl> controller,
                                 const ItemDialogContext& context)
    : FollowsItems({.item = controller, .mainControl = new QWidget}, context),
      controller_(std::move(controller)), context_(context),
      shownTolerance_(controller_->tolerance), lastIsEnable_(controller_->isEnable) {
    auto* column = new QVBoxLayout(mainControl());
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(makeControls());
    follow(*controller_);
    // A click flips a checkable button by itself; redraw then sets it to what the controller
    // holds. These connections come after those made in makeControls, so the command is sent
    // first.
    for (QAbstractButton* button : {autoSwitch_, outputSwitch_})
        connect(button, &QAbstractButton::clicked, this, &THControlDialog::redraw);
    redraw();
}

void THControlDialog::itemChanged() {
    shownTolerance_ = controller_->tolerance;
    // The sections move only when isEnable itself changes, so other updates leave them as they
    // are. The tolerance belongs to 1 and the output to 0; any other value closes both.
    if (controller_->isEnable != lastIsEnable_) {
        lastIsEnable_ = controller_->isEnable;
        toleranceRow_->setExpand(lastIsEnable_ == 1);
        outputRow_->setExpand(lastIsEnable_ == 0);
    }
    redraw();
}

QWidget* THControlDialog::makeControls() {
    const Language& language = context_.language;
    const ThemeColors& theme = context_.theme;
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);

    tile_ = new THControlView(*controller_);
    tile_->setFixedWidth(kTileWidth);
    column->addWidget(tile_, 1, Qt::AlignHCenter);

    // Creates the state label and the switch, and stores them through the references in the
    // members that redraw uses. The callback holds the controller itself, and send decides which
    // field a click changes.
    const auto switchRow = [&](const QString& label, QLabel*& state, QAbstractButton*& toggle,
                               auto send) {
        state = climateText({}, theme);
        toggle = new ToggleSwitch(kSwitchAccent);
        toggle->setCheckable(true);
        connect(toggle, &QAbstractButton::clicked, this,
                [controller = controller_, send](bool on) { send(*controller, on); });
        return climateCard(label, {state, toggle}, theme);
    };
    column->addWidget(switchRow(
        textIn(language, "کنترل خودکار", "Auto Control", "Auto Control"), autoState_, autoSwitch_,
        [](const THControl& c, bool on) { c.sendUpdateCommand({.isEnable = on ? 1 : 0}); }));

    const ToleranceRange range = toleranceRange(controller_->isHumidity);
    toleranceSlider_ = new QSlider(Qt::Horizontal);
    toleranceSlider_->setRange(0, range.divisions);
    toleranceSlider_->setPageStep(1);
    toleranceText_ = climateText({}, theme);
    // Sent on release, so one drag makes one command however many divisions it crosses.
    connect(toleranceSlider_, &QSlider::sliderReleased, this, [this, range] {
        // Turns the division back into a value: for humidity, division 4 gives 1.0 + 1.0 * 4 =
        // 5.0.
        shownTolerance_ = range.minimum + range.step * toleranceSlider_->value();
        // Whole tenths, as the slider gives them.
        shownTolerance_ = std::round(shownTolerance_ * 10) / 10;
        controller_->sendUpdateCommand({.tolerance = shownTolerance_});
        redraw();
    });
    toleranceRow_ = new ExpandableSection(
        climateCard(textIn(language, "حد تغییر", "Limit of change", "Limit of change"),
                    {toleranceSlider_, toleranceText_, climateText(QString(QChar(0x00B1)), theme)},
                    theme),
        controller_->isEnable == 1);
    column->addWidget(toleranceRow_);

    // Built open only when automatic control is off, the opposite of the tolerance section;
    // itemChanged keeps to the same rule.
    outputRow_ = new ExpandableSection(
        switchRow(textIn(language, "وضعیت خروجی", "Output status", "Output status"), outputState_,
                  outputSwitch_,
                  [](const THControl& c, bool on) { c.sendUpdateCommand({.st = on ? 1 : 0}); }),
        controller_->isEnable == 0);
    column->addWidget(outputRow_);

    auto* limits = new QHBoxLayout;
    limits->setSpacing(10);
    // Each button is also added to limits_, whose order redraw relies on: the minimum first when
    // there are two.
    const auto limitButton = [&] {
        // The text shrinks to fit two buttons side by side.
        auto* button = new TextRowButton({}, kLimitTextSize, 10, theme.textColor);
        button->setCursor(Qt::PointingHandCursor);
        theme.simpleButtonStyle.applyTo(*button);
        limits->addWidget(button, 1);
        limits_ << button;
        return button;
    };
    const bool humidity = controller_->isHumidity;
    const int lowest = humidity ? 0 : kLowestTemperature;
    const int highest = humidity ? kHighestHumidity : kHighestTemperature;
    // A controller with a single limit keeps it in maxValue, so the lone button reads and sends
    // the maximum.
    if (!controller_->isBoth) {
        TextRowButton* single = limitButton();
        connect(single, &QPushButton::clicked, this, [this, single, lowest, highest] {
            openPicker(single, controller_->maxValue, lowest, highest, false);
        });
    } else {
        TextRowButton* minimum = limitButton();
        TextRowButton* maximum = limitButton();
        // The other limit is read at the click, so it bounds the picker by its present value. Its
        // fraction is dropped: a maximum of 25.7 lets the minimum go up to 25.
        connect(minimum, &QPushButton::clicked, this, [this, minimum, lowest] {
            openPicker(minimum, controller_->minValue, lowest,
                       int(std::trunc(controller_->maxValue)), true);
        });
        // The mirror case: a minimum of 20.5 makes 20 the lowest choice for the maximum.
        connect(maximum, &QPushButton::clicked, this, [this, maximum, highest] {
            openPicker(maximum, controller_->maxValue, int(std::trunc(controller_->minValue)),
                       highest, false);
        });
    }
    column->addLayout(limits);
    return controls;
}

// Opens the picker over the button that was pressed. The minimum flag decides which limit the
// choice is sent as, and the change names that one alone.
void THControlDialog::openPicker(QWidget* from, double value, int lower, int upper, bool minimum) {
    openDialog(from,
               new THPickerDialog({.humidity = controller_->isHumidity,
                                   .value = value,
                                   .lower = lower,
                                   .upper = upper,
                                   .onSelect =
                                       [controller = controller_, minimum](double chosen) {
                                           controller->sendUpdateCommand(
                                               minimum ? THControlChange{.minValue = chosen}
                                                       : THControlChange{.maxValue = chosen});
                                       }},
                                  context_.language),
               context_.theme);
}

void THControlDialog::redraw() {
    const THControl& c = *controller_;
    const Language language = context_.language;
    // setChecked does not emit clicked, so copying the state into the switches sends no command
    // back.
    autoSwitch_->setChecked(c.isEnable == 1);
    autoState_->setText(c.isEnable == 1 ? textIn(language, "فعال", "active", "نشط")
                                        : textIn(language, "غیر فعال", "Deactive", "غير نشط"));
    outputSwitch_->setChecked(c.st == 1);
    outputState_->setText(c.st == 1 ? textIn(language, "روشن", "on", "على")
                                    : textIn(language, "خاموش", "off", "ايقاف"));
    const ToleranceRange range = toleranceRange(c.isHumidity);
    // Only the handle is clamped; the text keeps the real value. A humidity tolerance of 30 puts
    // the handle at the last division, 19, while the text reads 15.00.
    const double clamped = std::clamp(shownTolerance_, range.minimum, range.maximum());
    // Left alone while the user drags, or an update from the controller would pull the handle
    // away.
    if (!toleranceSlider_->isSliderDown())
        toleranceSlider_->setValue(int(std::lround((clamped - range.minimum) / range.step)));
    // Half the tolerance, as it stands beside a plus-minus sign: 5.0 reads 2.50 to either side.
    toleranceText_->setText(QString::number(shownTolerance_ / 2, 'f', 2));
    // The count was fixed when the controls were built, so it tells which layout there is to fill.
    if (limits_.size() == 1) {
        limits_[0]->label()->setText(limitText({}, c.isHumidity, c.maxValue, language));
    } else {
        limits_[0]->label()->setText(limitText(textIn(language, "حداقل", "minimum", "minimum"),
                                               c.isHumidity, c.minValue, language));
        limits_[1]->label()->setText(limitText(textIn(language, "حداکثر", "maximum", "maximum"),
                                               c.isHumidity, c.maxValue, language));
    }
    tile_->update();
}

} // namespace halvoro
