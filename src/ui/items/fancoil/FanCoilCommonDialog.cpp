/*
 * Builds the dialog of a heating or cooling unit once, then keeps its widgets in step with the
 * unit's fields. The public constructor runs makeControls first, since the base class needs
 * finished widgets, and hands the result to the private one. Handlers on the controls send a
 * command through the unit and do not write its fields themselves. The redraw method copies those
 * fields into the widgets, also right after a button press, so a press alone does not change what
 * is shown.
 */
#include "ui/items/fancoil/FanCoilCommonDialog.h"

#include "core/model/items/fancoil/FanCoilCommonInterface.h"
#include "core/model/items/fancoil/MultiSpeedFan.h"
#include "ui/items/common/ClimateCard.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/items/common/TemperatureSlider.h"
#include "ui/items/fancoil/FanCoilCommonView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace halvoro {
namespace {

constexpr int kOuterMargin = 10;
constexpr int kRoomDigits = 24;
constexpr int kRowIcon = 30;
constexpr int kIconGap = 5;
constexpr int kPowerButtonWidth = 70;
constexpr int kModeButton = 40;
constexpr double kTrackHeight = 8;

// The valve's functions, in the picker's order; the same Persian names in every language.
constexpr std::array<const char*, 3> kValveNames = {"سرمایش", "گرمایش", "سرمایش و گرمایش"};

// Gives an empty string for a mode outside the table, so -1 or 3 shows no name instead of reading
// past the array.
QString valveName(std::int64_t valveMode) {
    if (valveMode < 0 || valveMode >= std::int64_t(kValveNames.size())) return {};
    return QString::fromUtf8(kValveNames[std::size_t(valveMode)]);
}

// A choice button: outlined and tinted in `accent` while it shows the unit's state.
QString choiceLook(const QColor& accent, const QColor& fill, const QColor& ink) {
    // The border is there from the start, only transparent, so checking a button does not shift
    // its content by 2 pixels. The fills are written with their alpha, which a plain colour name
    // would drop; the checked fill is the accent at 60 of 255.
    return QStringLiteral("QPushButton { border: 2px solid transparent; border-radius: 8px;"
                          " background: %1; color: %2; }"
                          " QPushButton:checked { border-color: %3; background: %4; }")
        .arg(fill.name(QColor::HexArgb), ink.name(), accent.name(),
             QColor(accent.red(), accent.green(), accent.blue(), 60).name(QColor::HexArgb));
}

// Wraps a row so that it keeps its direction in a right-to-left language: 16°C stays at the left
// end of the slider and 32°C at the right. The holder takes over the layout and its widgets.
QWidget* leftToRight(QLayout* row) {
    auto* holder = new QWidget;
    holder->setLayoutDirection(Qt::LeftToRight);
    holder->setLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    return holder;
}

} // namespace

FanCoilCommonDialog::FanCoilCommonDialog(std::shared_ptr<FanCoilCommonInterface> unit,
                                         const ItemDialogContext& context)
    : FanCoilCommonDialog(unit, context, makeControls(unit, context)) {}

FanCoilCommonDialog::Controls
FanCoilCommonDialog::makeControls(const std::shared_ptr<FanCoilCommonInterface>& unit,
                                  const ItemDialogContext& context) {
    const Language& language = context.language;
    const ThemeColors& theme = context.theme;
    Controls c;

    c.main = new QWidget;
    auto* column = new QVBoxLayout(c.main);
    column->setContentsMargins(kOuterMargin, kOuterMargin, kOuterMargin, kOuterMargin);
    c.tile = new FanCoilCommonView(*unit, theme.textColor);
    column->addWidget(c.tile, 1);
    c.room = new SevenSegmentDisplay(kRoomDigits, theme.textColor);
    column->addWidget(climateCard(
        textIn(language, "دمای محیط", "Environment temperature", "Environment temperature"),
        {c.room}, theme));

    // Makes a button checkable and ties its click to one command. Qt flips the check mark itself
    // on a click, before this handler runs; the constructor connects redraw to the same signal
    // afterwards, so the command goes out first and the mark is then set back to the unit's state.
    const auto choice = [&](QAbstractButton* button, auto send) {
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        // The button shows the board's state: a press asks, the report answers.
        QObject::connect(button, &QAbstractButton::clicked, button, [unit, send] { send(*unit); });
        return button;
    };
    const auto modeButton = [&](ImagesList picture, const QColor& accent) {
        auto* button = new QPushButton;
        button->setIcon(QIcon(imagePath(picture)));
        button->setIconSize(QSize(kModeButton - 10, kModeButton - 10));
        button->setFixedSize(kModeButton + 16, kModeButton);
        button->setStyleSheet(choiceLook(accent, Qt::transparent, theme.textColor));
        return button;
    };
    // Mode 0 is heating and 1 is cooling, the same numbers redraw compares with. Only the mode is
    // named in the command; the other fields keep their defaults.
    c.heating = choice(modeButton(ImagesList::Sun, QColor(0xFB, 0xC0, 0x2D)),
                       [](const FanCoilCommonInterface& u) { u.sendUpdateCommand({.mode = 0}); });
    c.cooling = choice(modeButton(ImagesList::Snowflake, QColor(0x1E, 0x88, 0xE5)),
                       [](const FanCoilCommonInterface& u) { u.sendUpdateCommand({.mode = 1}); });
    auto* modeRow = new QHBoxLayout;
    modeRow->addStretch();
    modeRow->addWidget(c.heating);
    modeRow->addWidget(c.cooling);
    modeRow->addStretch();

    const auto powerButton = [&](const QString& text) {
        auto* button = new IconTextButton(text);
        button->setFixedWidth(kPowerButtonWidth);
        button->setMinimumHeight(kModeButton);
        button->setStyleSheet(choiceLook(QColor(0x4C, 0xAF, 0x50),
                                         theme.simpleButtonStyle.background, theme.textColor));
        return button;
    };
    c.off = choice(powerButton(textIn(language, "خاموش", "off", "ايقاف")),
                   [](const FanCoilCommonInterface& u) { u.sendUpdateCommand({.st = 0}); });
    c.on = choice(powerButton(textIn(language, "روشن", "on", "على")),
                  [](const FanCoilCommonInterface& u) { u.sendUpdateCommand({.st = 1}); });
    auto* powerRow = new QHBoxLayout;
    powerRow->addStretch();
    powerRow->addWidget(c.off);
    powerRow->addWidget(c.on);
    powerRow->addStretch();

    const auto rowIcon = [](ImagesList picture) {
        return new AssetImage(picture, QSize(kRowIcon, kRowIcon));
    };
    const auto text = [&theme](const QString& shown) { return climateText(shown, theme); };
    // The slider counts from 0 to 16, not in degrees, so position 6 stands for 22°C. The lowest
    // set point is added when sending and taken off when drawing.
    c.setPoint = new TemperatureSlider(kHighestSetPoint - kLowestSetPoint, kTrackHeight);
    QObject::connect(c.setPoint, &TemperatureSlider::released, c.setPoint, [unit](int value) {
        // The unit takes a range, so the chosen degree is sent as its lower end with an upper end
        // one higher. Position 6 gives 22 and 23; when the unit reports them back, shownSetPoint
        // halves 45 to 22 and the slider stays where it was put.
        const std::int64_t setPoint = value + kLowestSetPoint;
        unit->sendUpdateCommand({.minTemp = setPoint, .maxTemp = setPoint + 1});
    });
    auto* setPointRow = new QHBoxLayout;
    setPointRow->setSpacing(kIconGap);
    setPointRow->addWidget(rowIcon(ImagesList::Temperature));
    setPointRow->addWidget(text(QStringLiteral("16°C")));
    setPointRow->addWidget(c.setPoint, 1);
    setPointRow->addWidget(text(QStringLiteral("32°C")));

    c.autoSpeed = new QCheckBox;
    c.autoSpeed->setCursor(Qt::PointingHandCursor);
    // The clicked signal comes from the user alone. With toggled, the setChecked call in redraw
    // would send a command of its own for each change the board reports.
    QObject::connect(c.autoSpeed, &QCheckBox::clicked, c.autoSpeed, [unit](bool ticked) {
        unit->sendUpdateCommand({.autoSpeed = ticked ? 1 : 0});
    });
    c.speed = new QSlider(Qt::Horizontal);
    c.speed->setPageStep(1);
    c.speed->setStyleSheet(
        QStringLiteral("QSlider::handle:horizontal { background: white; border-radius: 8px;"
                       " width: 16px; margin: -6px 0; }"
                       " QSlider::sub-page:horizontal { background: white; border-radius: 2px; }"
                       " QSlider::groove:horizontal { height: 4px; background: %1;"
                       " border-radius: 2px; }")
            .arg(theme.textColor36.name(QColor::HexArgb)));
    // Sent when the handle is let go, so a drag across several steps makes one command, with the
    // value it ended on.
    QObject::connect(c.speed, &QSlider::sliderReleased, c.speed, [unit, slider = c.speed] {
        unit->sendUpdateCommand({.speed = slider->value()});
    });
    // Created empty; the first redraw fills it in. The minimum width lessens the slider's change
    // of length as the text changes between a number and a word.
    c.speedText = text({});
    c.speedText->setMinimumWidth(60);
    c.speedText->setAlignment(Qt::AlignCenter);
    auto* speedRow = new QHBoxLayout;
    speedRow->setSpacing(kIconGap);
    speedRow->addWidget(rowIcon(ImagesList::Fan));
    speedRow->addWidget(c.autoSpeed);
    speedRow->addWidget(text(QStringLiteral("Auto")));
    speedRow->addWidget(c.speed, 1);
    speedRow->addWidget(c.speedText);

    auto* status = new QWidget;
    auto* rows = new QVBoxLayout(status);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addLayout(modeRow);
    rows->addSpacing(10);
    rows->addLayout(powerRow);
    rows->addSpacing(15);
    rows->addWidget(leftToRight(setPointRow));
    rows->addSpacing(15);
    rows->addWidget(leftToRight(speedRow));
    // The valve controls are made for units other than a multi-speed fan. On that fan both
    // pointers stay null, so code that uses them must check first, as redraw does.
    if (!dynamic_cast<const MultiSpeedFan*>(unit.get())) {
        c.valve = new QPushButton;
        c.valve->setCursor(Qt::PointingHandCursor);
        theme.simpleButtonStyle.applyTo(*c.valve);
        c.valveText = new QLabel;
        // The text is set as HTML by redraw, which colours the line and makes the mode's name
        // bold.
        c.valveText->setTextFormat(Qt::RichText);
        c.valveText->setAlignment(Qt::AlignCenter);
        // The label lies over the button and would otherwise take the presses meant for it.
        c.valveText->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* inside = new QHBoxLayout(c.valve);
        inside->setContentsMargins(10, 6, 10, 6);
        inside->addWidget(c.valveText);
        // A push button works out its size from its own text and icon, not from a layout placed
        // inside it, so the height is taken from the label, with 24 pixels to spare for margins
        // and frame.
        c.valve->setMinimumHeight(c.valveText->sizeHint().height() + 24);
        QObject::connect(
            c.valve, &QPushButton::clicked, c.valve, [unit, from = c.valve, theme = &theme] {
                // A new picker is made for each press. It offers the modes 0, 1 and 2, which are
                // also the indexes valveName looks up, so a new mode needs an entry in both
                // places.
                openDialog(from,
                           new PickerDialog<std::int64_t>(
                               QString::fromUtf8("انتخاب عملکرد شیر برقی"), {0, 1, 2},
                               [](const std::int64_t& mode) { return valveName(mode); },
                               [unit](const std::int64_t& mode) {
                                   // The choice is only sent; the button's text changes when
                                   // redraw next reads the mode from the unit.
                                   unit->sendUpdateCommand({.valveMode = mode});
                               }),
                           *theme);
            });
        rows->addSpacing(15);
        rows->addWidget(c.valve);
    }
    // Takes up the spare height, so the rows stay together at the top of the page.
    rows->addStretch();
    c.page = new ItemDialogPage(textIn(language, "وضعیت", "Status", "الحالة"), {status}, theme);
    return c;
}

// The base gets its own copy of the pointer before the member takes the parameter over, so the
// body must use the member. The controls are copied as plain pointers; the widgets belong to their
// Qt parents.
FanCoilCommonDialog::FanCoilCommonDialog(std::shared_ptr<FanCoilCommonInterface> unit,
                                         const ItemDialogContext& context, Controls controls)
    : FollowsItems({.item = unit, .mainControl = controls.main, .pages = {controls.page}}, context),
      unit_(std::move(unit)), context_(context), controls_(controls) {
    follow(*unit_);
    // A press asks the board; until it answers, the buttons and the box show what it said.
    for (QAbstractButton* button :
         {controls_.heating, controls_.cooling, controls_.off, controls_.on,
          static_cast<QAbstractButton*>(controls_.autoSpeed)})
        connect(button, &QAbstractButton::clicked, this, &FanCoilCommonDialog::redraw);
    // The widgets hold no readings yet, so they are filled once here without waiting for a report.
    redraw();
}

int FanCoilCommonDialog::shownSetPoint() const {
    // Whole-number division drops the half: 20 and 25 give 22. The limits apply afterwards, so 10
    // and 12 give 11, shown as 16.
    const std::int64_t middle = (unit_->minTemp + unit_->maxTemp) / 2;
    return int(std::clamp<std::int64_t>(middle, kLowestSetPoint, kHighestSetPoint));
}

void FanCoilCommonDialog::redraw() {
    const FanCoilCommonInterface& unit = *unit_;
    // One decimal is kept, so 23.46 reads 23.5°C.
    controls_.room->setText(QString::number(unit.env, 'f', 1) + QChar(0x00B0) + QLatin1Char('C'));
    // Setting a check mark does not emit clicked, so drawing the state sends nothing. A mode other
    // than 0 or 1 leaves both buttons unmarked, and the power buttons treat their state the same
    // way.
    controls_.heating->setChecked(unit.mode == 0);
    controls_.cooling->setChecked(unit.mode == 1);
    controls_.off->setChecked(unit.st == 0);
    controls_.on->setChecked(unit.st == 1);
    controls_.setPoint->setValue(shownSetPoint() - kLowestSetPoint);
    controls_.autoSpeed->setChecked(unit.autoSpeed == 1);
    // A negative top speed counts as 0, which also keeps the limits of the clamp below in order.
    const int top = int(std::max<std::int64_t>(0, unit.maxSpeed));
    // The range must be set before the value, because the slider cuts a value to the range it has
    // at that moment. Going from a top of 3 to 5 with speed 5, the other order would leave it at
    // 3.
    controls_.speed->setRange(0, top);
    controls_.speed->setValue(int(std::clamp<std::int64_t>(unit.speed, 0, top)));
    // A board that offers no speed steps leaves nothing to choose.
    controls_.speed->setEnabled(unit.autoSpeed != 1 && top > 0);
    // The text gives the unit's own speed, not the slider's: with speed 5 and a top of 3 the
    // handle stands at 3 and the text says 5. Speed 0 is written as a word.
    controls_.speedText->setText(unit.speed == 0
                                     ? textIn(context_.language, "حداقل", "minimum", "minimum")
                                     : QString::number(unit.speed));
    // Null on a multi-speed fan. For an unknown valve mode the caption stays and the name after it
    // is blank.
    if (controls_.valveText)
        controls_.valveText->setText(QStringLiteral("<span style=\"color: %1;\">%2<b>%3</b></span>")
                                         .arg(context_.theme.textColor.name(),
                                              QString::fromUtf8("عملکرد شیر برقی : "),
                                              valveName(unit.valveMode).toHtmlEscaped()));
    // The tile's functions read the unit when called, so it needs only a repaint, not new values.
    controls_.tile->update();
}

} // namespace halvoro
