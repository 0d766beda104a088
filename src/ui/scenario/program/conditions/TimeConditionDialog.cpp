/*
 * Edits a TimeCondition through two dialogs that share the record by reference. The first shows
 * both ends of the range as buttons and opens the picker for the one pressed; the picker works on
 * that section's fields, as a clock time or as a special time with a signed offset in minutes.
 * Most picker changes reach the record at once, but the offset is kept apart and written when done
 * is pressed. Closing through done passes on a callback that redraws the first dialog.
 */
#include "ui/scenario/program/conditions/TimeConditionDialog.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/program/conditions/TimeCondition.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/pickers/LabelRoller.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace halvoro {

HALVORO_CONDITION_DIALOG(TimeCondition, TimeConditionDialog);

namespace {

QPushButton* endButton(const ThemeColors& theme) {
    auto* button = new QPushButton;
    theme.simpleButtonStyle.applyTo(*button);
    button->setContentsMargins(10, 10, 10, 10);
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

BaseDialogStructure::Options titled(const QString& title) {
    BaseDialogStructure::Options options;
    options.title = title;
    return options;
}

} // namespace

TimeConditionDialog::TimeConditionDialog(TimeCondition& condition, Parts parts)
    : ConditionDialog(condition, parts, new QWidget,
                      titled(textIn(parts.context.language, "زمان", "Time", "الوقت"))),
      time_(condition), from_(endButton(parts.context.theme)), to_(endButton(parts.context.theme)),
      range_(new ToggleSwitch(kIndigo)) {
    // Among the conditions a time is always a range.
    if (!trigger()) time_.between = true;
    const Language& language = context().language;
    auto* row = new QHBoxLayout(content());
    row->setContentsMargins(10, 0, 10, 10);
    row->setSpacing(10);

    auto* first = new QVBoxLayout;
    first->addStretch(1);
    auto* fromCaption = new QLabel(textIn(language, "از", "from", "من"));
    fromCaption->setAlignment(Qt::AlignCenter);
    fromCaption->setFixedHeight(30);
    first->addWidget(fromCaption);
    first->addSpacing(20);
    first->addWidget(from_);
    first->addStretch(1);

    auto* second = new QVBoxLayout;
    second->addStretch(1);
    auto* switchRow = new QHBoxLayout;
    switchRow->addStretch(1);
    // The switch must be checkable for clicked to carry its new state, which the handler below
    // stores in the record.
    range_->setCheckable(true);
    switchRow->addWidget(range_);
    auto* toCaption = new QLabel(textIn(language, "تا", "to", "إلى"));
    switchRow->addWidget(toCaption);
    switchRow->addStretch(1);
    second->addLayout(switchRow);
    second->addSpacing(10);
    second->addWidget(to_);
    second->addStretch(1);

    row->addLayout(first, 1);
    row->addLayout(second, 1);

    // The number names the end of the range for the picker: 1 for the fields type1, min1 and sp1,
    // and 2 for type2, min2 and sp2.
    connect(from_, &QPushButton::clicked, this, [this] { openPicker(1); });
    connect(to_, &QPushButton::clicked, this, [this] { openPicker(2); });
    // Connected to clicked, which setChecked() does not emit, so the redraw() below does not come
    // back here.
    connect(range_, &QAbstractButton::clicked, this, [this](bool on) {
        time_.between = on;
        redraw();
    });
    redraw();
}

QSizeF TimeConditionDialog::dialogSize(QSizeF window) const {
    return {std::min(0.9 * window.width(), 500.0), std::min(0.9 * window.height(), 200.0)};
}

// Reads everything from the record and writes nothing to it, so it can be run after any change.
void TimeConditionDialog::redraw() {
    const AppLocalizations texts(context().language);
    from_->setText(uiText(time_.sectionString(1, texts)).trimmed());
    to_->setText(uiText(time_.sectionString(2, texts)).trimmed());
    range_->setChecked(time_.between);
    // Outside a trigger the constructor has fixed the record as a range, so the switch shows that
    // and cannot be turned off.
    range_->setEnabled(trigger());
    // Switching the range off only disables the second button; the fields of the second end keep
    // their values and are there again when it is switched back on.
    to_->setEnabled(time_.between);
}

void TimeConditionDialog::openPicker(int section) {
    // The callback may run after this dialog has been destroyed, so it holds a QPointer, which
    // becomes null then, instead of a bare this.
    QPointer<TimeConditionDialog> self(this);
    // A click outside must not dismiss the picker: its done() is what writes the offset and passes
    // on the redraw callback.
    DialogRoute::open(this,
                      new TimeConditionPickerDialog(
                          time_, building(), section,
                          [self] {
                              if (self) self->redraw();
                          },
                          context()),
                      {.barrierDismissible = false});
}

// --- TimeConditionPickerDialog

namespace {

// A checkable button toggles itself on a click, even when it was already checked. The picker's
// redraw() therefore sets both toggles from the record's kind after each click.
QPushButton* kindToggle(const QString& text) {
    auto* button = new IconTextButton(text);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { padding: 6px 10px; border: 1px solid #3F51B5; border-radius: 12px; }"
        "QPushButton:checked { background-color: #3F51B5; color: white; }"));
    return button;
}

QToolButton* pickerDone(const QColor& colour) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(toolIcon(ToolIcons::done, colour, 30));
    button->setIconSize(QSize(30, 30));
    return button;
}

BaseDialogStructure::Options pickerOptions(const QString& title, QWidget* done) {
    BaseDialogStructure::Options options;
    options.title = title;
    options.leftBar = {done};
    return options;
}

// Accepts any range whose elements convert to string_view and keeps its order, since the rollers
// use the position as the stored index.
QStringList listed(const auto& words) {
    QStringList out;
    for (const std::string_view word : words)
        out << uiText(word);
    return out;
}

} // namespace

// Makes the done button before delegating, because it goes into the base class's options as well
// as into done_, and members are initialised after the base.
TimeConditionPickerDialog::TimeConditionPickerDialog(TimeCondition& condition,
                                                     std::shared_ptr<Building> building,
                                                     int section, std::function<void()> onChanged,
                                                     const ProgramDialogContext& context)
    : TimeConditionPickerDialog(condition, std::move(building), section, std::move(onChanged),
                                context, pickerDone(context.theme.textColor)) {}

TimeConditionPickerDialog::TimeConditionPickerDialog(TimeCondition& condition,
                                                     std::shared_ptr<Building> building,
                                                     int section, std::function<void()> onChanged,
                                                     const ProgramDialogContext& context,
                                                     QAbstractButton* done)
    : BaseDialogStructure(
          new QWidget, pickerOptions(uiText(AppLocalizations(context.language).selectTime()), done),
          context.theme),
      condition_(condition), building_(std::move(building)), section_(section),
      onChanged_(std::move(onChanged)), context_(context), offsetMode_(0), offsetMinutes_(0),
      clock_(kindToggle(textIn(context.language, "ساعت", "Clock", "الساعة"))),
      special_(kindToggle(textIn(context.language, "زمان های خاص", "Special Times", "أوقات خاصة"))),
      done_(done) {
    const std::int64_t end = minutes();
    // One signed number is split into a roller index and a magnitude: 0 gives index 0, 45 gives
    // index 1 with 45, and -45 gives index 2 with 45. done() joins them again.
    offsetMode_ = end == 0 ? 0 : end > 0 ? 1 : 2;
    // The magnitude is capped at the wheel's upper end; a larger offset would have no place on the
    // wheel.
    offsetMinutes_ = int(std::min<std::int64_t>(std::llabs(end), kMaxOffsetMinutes));

    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(10, 0, 10, 10);
    auto* toggles = new QHBoxLayout;
    toggles->addStretch(1);
    toggles->addWidget(clock_);
    toggles->addWidget(special_);
    toggles->addStretch(1);
    column->addLayout(toggles);
    connect(clock_, &QPushButton::clicked, this, [this] { choose(false); });
    connect(special_, &QPushButton::clicked, this, [this] { choose(true); });
    connect(done_, &QAbstractButton::clicked, this, &TimeConditionPickerDialog::done);
    // The column layout must be installed by now, as redraw() adds its view to it.
    redraw();
}

QSizeF TimeConditionPickerDialog::dialogSize(QSizeF window) {
    return {std::min(0.9 * window.width(), 500.0), std::min(0.9 * window.height(), 400.0)};
}

QRect TimeConditionPickerDialog::placement(QSize area) const {
    return placed(area, dialogSize(QSizeF(area)));
}

// This and the next two return references to the fields of the edited section, so the rest of the
// picker need not know which end of the range it changes.
std::int64_t& TimeConditionPickerDialog::kind() {
    return section_ == 1 ? condition_.type1 : condition_.type2;
}
std::int64_t& TimeConditionPickerDialog::minutes() {
    return section_ == 1 ? condition_.min1 : condition_.min2;
}
std::int64_t& TimeConditionPickerDialog::special() {
    return section_ == 1 ? condition_.sp1 : condition_.sp2;
}

// Special times need the building's location. Without one the request is answered with a warning
// and the kind is set to clock time; choosing the clock needs no location.
void TimeConditionPickerDialog::choose(bool specialTime) {
    if (!building_ || !building_->location) {
        if (specialTime) {
            const AppLocalizations texts(context_.language);
            DialogRoute::open(
                this, new DetailsDialog(
                          textIn(context_.language, "هشدار", "Warning", "تحذير"),
                          textIn(context_.language,
                                 "برای استفاده از زمان های خاص، ابتدا باید موقعیت دستگاه را از "
                                 "منوی تنظیمات ثبت کنید",
                                 "In order to use specific times, you must first register the "
                                 "location of the device from the settings menu",
                                 "لاستخدام الأوقات الخاصة، يجب أولاً تسجيل موقع الجهاز من قائمة "
                                 "الإعدادات"),
                          {}, texts, context_.theme));
        }
        kind() = TimeCondition::kClockTime;
    } else if (specialTime) {
        kind() = TimeCondition::kSpecialTime;
    } else {
        kind() = TimeCondition::kClockTime;
        // The number means an offset under one kind and a time of day under the other, so it
        // starts again at 0, which is 00:00.
        minutes() = 0;
    }
    // Needed after a refused request too: the click has already checked the special toggle, and
    // this puts it back.
    redraw();
}

// Rebuilds the lower part for the current kind. It is called from the constructor, from choose()
// and from a queued call, never directly from a control inside view_, which is why view_ can be
// deleted on the spot.
void TimeConditionPickerDialog::redraw() {
    clock_->setChecked(kind() == TimeCondition::kClockTime);
    special_->setChecked(kind() == TimeCondition::kSpecialTime);
    delete view_;
    view_ = nullptr;
    // These point to children of the view just deleted. They stay null unless the kind chosen
    // below creates them anew.
    minute_ = hour_ = offset_ = nullptr;
    offsetWords_ = specialNames_ = nullptr;
    // A record with some other kind shows neither toggle checked and no controls until the user
    // picks one.
    if (kind() != TimeCondition::kClockTime && kind() != TimeCondition::kSpecialTime) return;
    view_ = new QWidget;
    auto* row = new QHBoxLayout(view_);
    row->addStretch(1);
    if (kind() == TimeCondition::kClockTime) {
        // Hours read first from the left in every language, as a clock shows them.
        view_->setLayoutDirection(Qt::RightToLeft);
        const std::int64_t clock = std::max<std::int64_t>(0, minutes());
        // The clock time is stored as minutes since midnight: 1050 gives minute 30 here and hour
        // 17 on the other wheel.
        minute_ = new NumberWheel(
            {.min = 0, .max = 59, .value = int(clock % 60), .onChanged = [this](int minute) {
                 // Keeps the hour and replaces the minute: from 1050, turning to 45 gives 17 * 60
                 // + 45 = 1065.
                 minutes() = (minutes() / 60) * 60 + minute;
             }});
        hour_ = new NumberWheel(
            {.min = 0, .max = 23, .value = int(clock / 60), .onChanged = [this](int hour) {
                 // Keeps the minute and replaces the hour: from 1050, turning to 8 gives 480 + 30
                 // = 510.
                 minutes() = hour * 60 + minutes() % 60;
             }});
        auto* colon = new QLabel(QStringLiteral(" : "));
        QFont font = colon->font();
        font.setPixelSize(30);
        colon->setFont(font);
        // Added first, the minute lands on the right in the right-to-left row, so 17 and 30 read
        // as 17 : 30.
        row->addWidget(minute_);
        row->addWidget(colon);
        row->addWidget(hour_);
    } else {
        const Language language = context_.language;
        // Index 0 means no offset, so there is no minutes wheel and offset_ stays null.
        if (offsetMode_ != 0) {
            // Turning this wheel changes only offsetMinutes_. The sign depends on the other
            // roller, so the record gets the combined number in done().
            offset_ = new NumberWheel({.min = 0,
                                       .max = kMaxOffsetMinutes,
                                       .value = offsetMinutes_,
                                       .onChanged = [this](int value) { offsetMinutes_ = value; }});
            row->addWidget(offset_);
            row->addWidget(new QLabel(
                QLatin1Char(' ') + uiText(AppLocalizations(language).minute()) + QLatin1Char(' ')));
        }
        offsetWords_ = new LabelRoller({.labels = listed(TimeCondition::offsetWords(language)),
                                        .index = offsetMode_,
                                        .onChanged = [this](int index) {
                                            // The same index needs no rebuild, and leaving here
                                            // avoids replacing the rollers for nothing.
                                            if (index == offsetMode_) return;
                                            offsetMode_ = index;
                                            // Shows or hides the minutes, once this turn
                                            // has ended.
                                            QMetaObject::invokeMethod(
                                                this, [this] { redraw(); }, Qt::QueuedConnection);
                                        }});
        // The name's position is the stored value and goes into the record at once. A stored value
        // outside 0 to 4 is shown at the nearest end and stays in the record until the roller is
        // turned.
        specialNames_ =
            new LabelRoller({.labels = listed(TimeCondition::specialTimeNames(language)),
                             .index = int(std::clamp<std::int64_t>(special(), 0, 4)),
                             .onChanged = [this](int index) { special() = index; }});
        specialNames_->setMinimumWidth(2 * offsetWords_->sizeHint().width());
        row->addWidget(offsetWords_);
        row->addWidget(specialNames_);
    }
    row->addStretch(1);
    // The constructor gave content() a QVBoxLayout; the cast is needed because the plain QLayout
    // interface has no addWidget() with a stretch factor.
    static_cast<QVBoxLayout*>(content()->layout())->addWidget(view_, 1);
}

void TimeConditionPickerDialog::done() {
    // Clock times were written as the wheels turned, so only the other kind needs its offset
    // stored. Index 2 with 45 gives -45, and index 0 gives 0 whatever minutes were chosen before.
    // Index 1 with 0 minutes also stores 0, so it reopens as index 0.
    if (kind() != TimeCondition::kClockTime)
        minutes() = offsetMode_ == 0 ? 0 : offsetMode_ == 1 ? offsetMinutes_ : -offsetMinutes_;
    // The callback is handed over together with the closing instead of being called here; the
    // record must be complete before this line, as the opener redraws from it.
    DialogRoute::closeThen(this, onChanged_);
}

} // namespace halvoro
