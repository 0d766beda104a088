/*
 * Builds the dialog in which a user edits how often a program repeats. Both tabs share one
 * SmartScenario and write each choice straight into its `repeat` rule. Handlers change the rule
 * first and then call the tab's redraw(), which copies the rule back into the widgets, so the rule
 * is the only state to trust. Picker callbacks can arrive later, so they watch the tab through a
 * QPointer. Within the rule, the two in-day gaps are seconds, the start is milliseconds since the
 * epoch, and listed dates are day-of-year numbers.
 */
#include "ui/scenario/program/RepeatDialog.h"

#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/time/JalaliDate.h"
#include "core/model/time/Time.h"
#include "core/support/Clock.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/items/swl/WeekView.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/pickers/PersianDatePickerDialog.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace halvoro {
namespace {

// Said in Persian in every language.
const char* const kPeriodicNeedsRange =
    "برای استفاده از تکرار دوره ای، باید شرط زمان بصورت بازه ای تعریف کرده باشید";

// Minimum width of the two combo boxes on the day pattern tab.
constexpr int kRepeatLabelWidth = 150;

// The weekday names of the Persian calendar, Monday first as Qt counts.
constexpr std::array<const char*, 7> kPersianWeekdays = {"دوشنبه", "سه شنبه", "چهارشنبه", "پنجشنبه",
                                                         "جمعه",   "شنبه",    "یکشنبه"};

QLabel* flowing(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// Buttons made here have no text yet. redraw() writes the current value on those that show one, so
// their caption follows the rule.
QPushButton* durationButton(const ThemeColors& theme) {
    auto* button = new QPushButton;
    theme.simpleButtonStyle.applyTo(*button);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Gives an empty string when the date has no Jalali counterpart. Qt numbers Monday 1 to Sunday 7,
// hence the minus one: 20 March 2024 is a Wednesday, day 3, so it takes index 2 of the names.
QString persianFullDate(QDate date) {
    const auto jalali = JalaliDate::fromDate(date);
    if (!jalali) return {};
    return QString::fromUtf8(kPersianWeekdays[std::size_t(date.dayOfWeek() - 1)]) +
           QLatin1Char(' ') + QString::number(jalali->day) + QLatin1Char(' ') +
           uiText(persianMonthName(jalali->month)) + QLatin1Char(' ') +
           QString::number(jalali->year);
}

// --- RepeatInDayTab

RepeatInDayTab::RepeatInDayTab(std::shared_ptr<SmartScenario> program,
                               const ProgramDialogContext& context)
    : program_(std::move(program)), context_(context), timeout_(durationButton(context.theme)),
      interval_(durationButton(context.theme)),
      info_(symbolButton(Symbol::Help, context.theme.textColor, 24, {})) {
    // The tab keeps a reference to the context, not a copy, and its handlers read the language and
    // theme from it later, so the context must outlive the tab.
    const Language& language = context.language;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 20, 10, 10);
    column->addWidget(flowing(
        textIn(language, "انتخاب نوع تکرار در هر روز در صورت برقراری شرایط و فاصله زمانی تکرار.",
               "Choosing the type of repetition on any day when the conditions and interval of "
               "repetition are available.",
               "اختيار نوع التكرار في أي يوم عند توفر الشروط وفترة التكرار.")));
    // The array index is the mode number stored in the rule. `clicked` comes from the user and not
    // from setChecked(), so redraw() can set the buttons without writing to the rule again.
    for (int mode = 0; mode < 4; ++mode) {
        modes_[mode] = new QRadioButton;
        connect(modes_[mode], &QRadioButton::clicked, this, [this, mode] {
            program_->repeat.mode = mode;
            redraw();
        });
    }
    modes_[0]->setText(textIn(language, "فقط یکبار در روز اجرا شود", "Run only once a day",
                              "التشغيل مرة واحدة فقط في اليوم"));
    modes_[2]->setText(textIn(language, "هر روز و شب هر بار که شرایط برقرار شد اجرا شود",
                              "Run every day and night every time the conditions are met",
                              "التشغيل كل يوم وليلة في كل مرة تتحقق فيها الشروط"));
    // The rows appear in the order 0, 2, 1, 3, so screen position must not be used as the mode
    // number. Modes 1 and 3 get no text of their own because labels and a duration button complete
    // their sentence. All four buttons end up with the tab as parent, which makes them mutually
    // exclusive across the rows.
    column->addWidget(modes_[0]);
    column->addWidget(modes_[2]);

    auto* afterRow = new QHBoxLayout;
    afterRow->setSpacing(3);
    afterRow->addWidget(modes_[1]);
    afterRow->addWidget(
        new QLabel(textIn(language, "از آخرین اجرا", "from the last run", "من آخر تشغيل")));
    afterRow->addWidget(timeout_);
    afterRow->addWidget(new QLabel(textIn(language, "گذشته باشد", "have passed", "قد مرت")));
    afterRow->addStretch(1);
    column->addLayout(afterRow);

    auto* periodicRow = new QHBoxLayout;
    periodicRow->setSpacing(3);
    periodicRow->addWidget(modes_[3]);
    periodicRow->addWidget(new QLabel(textIn(language, "هر", "as", "كل")));
    periodicRow->addWidget(interval_);
    periodicRow->addWidget(
        new QLabel(textIn(language, "در این بازه", "in between", "في هذه الفترة")));
    periodicRow->addWidget(new QLabel(textIn(language, "اجرا شود", "be executed", "يتم التنفيذ")));
    periodicRow->addStretch(1);
    periodicRow->addWidget(info_);
    column->addLayout(periodicRow);
    column->addStretch(1);

    // Picking a duration does not select the mode it belongs to; the radio button alone does that.
    connect(timeout_, &QPushButton::clicked, this, [this] { pickDuration(false); });
    connect(interval_, &QPushButton::clicked, this, [this] { pickDuration(true); });
    connect(info_, &QAbstractButton::clicked, this, [this] {
        DialogRoute::open(this,
                          new DetailsDialog(textIn(context_.language, "هشدار", "Warning", "تحذير"),
                                            QString::fromUtf8(kPeriodicNeedsRange), {},
                                            AppLocalizations(context_.language), context_.theme));
    });
    // Comes last because redraw() touches every button created above.
    redraw();
}

// Gives null for a number outside 0 to 3.
QRadioButton* RepeatInDayTab::modeButton(int mode) const {
    return mode >= 0 && mode < 4 ? modes_[mode] : nullptr;
}

// Copies the rule into the widgets and never changes it. The program's conditions are asked again
// on each call, so the periodic row is enabled, or its help button shown, according to the
// conditions at that moment.
void RepeatInDayTab::redraw() {
    const Repeat& repeat = program_->repeat;
    for (int mode = 0; mode < 4; ++mode)
        modes_[mode]->setChecked(repeat.mode == mode);
    // The rule holds seconds while durationText() is given milliseconds: a timeout of 90 is passed
    // as 90000.
    timeout_->setText(durationText(repeat.timeout * 1000, context_.language));
    interval_->setText(durationText(repeat.interval * 1000, context_.language));
    const bool periodic = program_->hasRangeTimeCondition();
    modes_[3]->setEnabled(periodic);
    interval_->setEnabled(periodic);
    info_->setVisible(!periodic);
}

// Edits one of the two gaps: the periodic one when `interval` is true, otherwise the time since
// the last run. The stored seconds go to the picker as milliseconds and come back divided by 1000,
// so a remainder below one second is dropped.
void RepeatInDayTab::pickDuration(bool interval) {
    std::int64_t& seconds = interval ? program_->repeat.interval : program_->repeat.timeout;
    auto time = std::make_shared<Time>(TimeParts{.milliseconds = seconds * 1000});
    time->convertFromMilliseconds();
    PersianTimePickerDialog::Options options{.hasDay = false,
                                             .hasHour = interval,
                                             .hasMinutes = true,
                                             .hasSecond = true,
                                             .hasMilliSecond = false};
    // The periodic gap offers up to 2 h 59 min 59 s: hours to 2, the others to 59.
    if (interval) options.maxTime = Time(TimeParts{.h = 2});
    // The callback may run after the tab is gone. The QPointer is null by then and the redraw is
    // skipped, while the shared pointer keeps the program alive so the pick is still stored. For
    // the same reason the callback selects the field anew instead of capturing the `seconds`
    // reference.
    QPointer<RepeatInDayTab> self(this);
    std::shared_ptr<SmartScenario> program = program_;
    openDialog(this,
               new PersianTimePickerDialog(
                   [self, program, interval](Time& picked) {
                       // Days and hours without a wheel are carried over as they were.
                       const std::int64_t total = picked.convertToMilliseconds() / 1000;
                       (interval ? program->repeat.interval : program->repeat.timeout) = total;
                       if (self) self->redraw();
                   },
                   time, options, AppLocalizations(context_.language)),
               context_.theme);
}

// --- RepeatCustomTab

RepeatCustomTab::RepeatCustomTab(std::shared_ptr<SmartScenario> program,
                                 const ProgramDialogContext& context)
    : program_(std::move(program)), context_(context), type_(new QComboBox), every_(new QComboBox),
      start_(durationButton(context.theme)),
      week_(new WeekView({.axis = Qt::Horizontal,
                          .editable = true,
                          .days = 0,
                          .color = QColor(0xFF673AB7),
                          .onChanged =
                              [this](int days) {
                                  // The view's set of days is stored as the number it hands over,
                                  // and redraw() gives the same number back through setDays().
                                  program_->repeat.days = days;
                                  redraw();
                              }})),
      addDate_(durationButton(context.theme)), dates_(new QVBoxLayout) {
    const Language& language = context.language;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 20, 10, 10);
    auto* typeRow = new QHBoxLayout;
    typeRow->addStretch(1);
    typeRow->addWidget(new QLabel(textIn(language, "نوع تکرار", "Repeat type", "نوع التكرار")));
    // The order of this list must match the enum's values: the chosen index is cast straight to
    // ScenarioRepeatType, and redraw() uses the stored type as the index.
    for (const auto type : {ScenarioRepeatType::NoRepeat, ScenarioRepeatType::Daily,
                            ScenarioRepeatType::WeekDays, ScenarioRepeatType::DateList})
        type_->addItem(uiText(text(type, language)));
    type_->setMinimumWidth(kRepeatLabelWidth);
    typeRow->addWidget(type_);
    typeRow->addStretch(1);
    column->addLayout(typeRow);

    // Daily.
    sections_[0] = new QWidget;
    auto* daily = new QVBoxLayout(sections_[0]);
    auto* everyRow = new QHBoxLayout;
    everyRow->addWidget(new QLabel(textIn(language, "روزانه", "Daily", "يومي")));
    // An item's index is one less than the stored everySomeDays: index 0 stands for 1 and index 29
    // for 30. The handler below adds the one and redraw() takes it off again.
    for (int every = 1; every <= 30; ++every)
        every_->addItem(every == 1 ? textIn(language, "روزانه", "Daily", "يومي")
                                   : textIn(language, "هر ", "Every ", "كل ") +
                                         QString::number(every - 1) +
                                         textIn(language, " روز در میان", " days", " أيام"));
    every_->setMinimumWidth(kRepeatLabelWidth);
    everyRow->addWidget(every_);
    everyRow->addStretch(1);
    daily->addLayout(everyRow);
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(new QLabel(textIn(language, "شروع از ", "Start from ", "البدء من ")));
    startRow->addWidget(start_);
    startRow->addStretch(1);
    daily->addLayout(startRow);
    daily->addStretch(1);

    // Week days.
    sections_[1] = new QWidget;
    auto* weekly = new QVBoxLayout(sections_[1]);
    week_->setFixedHeight(50);
    weekly->addWidget(week_);
    weekly->addStretch(1);

    // Date list.
    sections_[2] = new QScrollArea;
    auto* scroll = static_cast<QScrollArea*>(sections_[2]);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the scroll area resize the list widget, so it follows the available width and grows as
    // date rows are added.
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    addDate_->setText(textIn(language, "افزودن تاریخ", "add date", "إضافة تاريخ"));
    listColumn->addWidget(addDate_);
    // The date rows have a layout of their own, so redraw() can empty it without touching the add
    // button or the stretch.
    listColumn->addLayout(dates_);
    listColumn->addStretch(1);
    scroll->setWidget(list);

    // All three sections sit in the same column; redraw() shows the one that fits the type, or
    // none when the program has no repeat.
    for (QWidget* section : sections_)
        column->addWidget(section, 1);

    // `activated` fires on a user's choice only, not on setCurrentIndex(), so redraw() cannot
    // trigger this handler or the next one.
    connect(type_, &QComboBox::activated, this, [this](int index) {
        program_->repeat.repeatType = ScenarioRepeatType(index);
        redraw();
    });
    connect(every_, &QComboBox::activated, this, [this](int index) {
        program_->repeat.everySomeDays = index + 1;
        redraw();
    });
    connect(start_, &QPushButton::clicked, this, [this] {
        const auto [first, last] = pickable();
        const std::int64_t start = program_->repeat.startTime;
        // A start below 1 counts as not set, and the calendar then opens on today.
        const QDate initial = start < 1 ? today() : QDateTime::fromMSecsSinceEpoch(start).date();
        QPointer<RepeatCustomTab> self(this);
        auto edited = program_;
        openDialog(this,
                   new PersianDatePickerDialog(
                       initial, first, last,
                       [self, edited](QDate date) {
                           // The picked day is stored as its midnight in local time. The write
                           // goes through the shared program, so it does not depend on the tab
                           // still existing.
                           edited->repeat.startTime =
                               QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch();
                           if (self) self->redraw();
                       },
                       context_.language),
                   context_.theme);
    });
    connect(addDate_, &QPushButton::clicked, this, [this] {
        const auto [first, last] = pickable();
        QPointer<RepeatCustomTab> self(this);
        openDialog(this,
                   new PersianDatePickerDialog(
                       today(), first, last,
                       [self](QDate date) {
                           // Here the tab itself changes the list, so a pick that arrives after
                           // the tab is gone does nothing.
                           if (self) self->addDate(date);
                       },
                       context_.language),
                   context_.theme);
    });
    redraw();
}

// The day comes from the context's clock, read in local time, and not from the system date
// directly. The pickers' limits and the date rows rest on it too.
QDate RepeatCustomTab::today() const {
    return QDateTime::fromMSecsSinceEpoch(context_.clock.nowMs()).date();
}

// Runs from day 1 of month 1 to day 29 of month 12 of today's Jalali year. For a day in June 2023
// the year is 1402, which gives 21 March 2023 to 19 March 2024.
std::pair<QDate, QDate> RepeatCustomTab::pickable() const {
    const auto now = JalaliDate::fromDate(today());
    const int year = now ? now->year : 0;
    return {JalaliDate{year, 1, 1}.toDate(), JalaliDate{year, 12, 29}.toDate()};
}

void RepeatCustomTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first showing may fill in the start. The dialog opens on the other page of its
    // stack, so opening it without switching to this tab leaves a start of 0 as it is.
    if (shown_) return;
    shown_ = true;
    // A rule without a start counts from the day its pattern was first looked at.
    if (program_->repeat.startTime == 0) {
        program_->repeat.startTime = context_.clock.nowMs();
        redraw();
    }
}

// Types 1 to 3 map to sections 0 to 2. Type 0, no repeat, has no section and gives null, as does a
// number out of range.
QWidget* RepeatCustomTab::section(int repeatType) const {
    return repeatType >= 1 && repeatType <= 3 ? sections_[repeatType - 1] : nullptr;
}

// Reads the buttons from the rows redraw() built, one per row, so their order is that of the
// rule's list. The pointers go stale at the next redraw(), which deletes the rows.
QList<QPushButton*> RepeatCustomTab::dateDeleteButtons() const {
    QList<QPushButton*> buttons;
    for (int i = 0; i < dates_->count(); ++i)
        if (QWidget* row = dates_->itemAt(i)->widget())
            if (auto* button = row->findChild<QPushButton*>()) buttons << button;
    return buttons;
}

// Only the Gregorian day number is kept, without the year: 1 February becomes 32. New days go to
// the end, so the list keeps the order of picking and is not sorted.
void RepeatCustomTab::addDate(QDate date) {
    auto& list = program_->repeat.dateList;
    const std::int64_t day = date.dayOfYear();
    if (std::find(list.begin(), list.end(), day) == list.end()) list.push_back(day);
    redraw();
}

void RepeatCustomTab::redraw() {
    const Repeat& repeat = program_->repeat;
    const int type = int(repeat.repeatType);
    type_->setCurrentIndex(type);
    for (int i = 0; i < 3; ++i)
        sections_[i]->setVisible(type == i + 1);
    // The clamp keeps the index within the 30 items: 0 is shown as 1 and 45 as 30. The rule keeps
    // its own value until the user picks another.
    every_->setCurrentIndex(int(std::clamp<std::int64_t>(repeat.everySomeDays, 1, 30)) - 1);
    start_->setText(repeat.startTime < 1
                        ? textIn(context_.language, "انتخاب تاریخ", "Select date", "اختر التاريخ")
                        : persianFullDate(QDateTime::fromMSecsSinceEpoch(repeat.startTime).date()));
    week_->setDays(int(repeat.days));
    // takeAt() removes just the layout item, so the row widget has to be deleted separately, and
    // its button and label go with it. The rows are destroyed at once, which is why a row's own
    // button must not call redraw() directly.
    while (QLayoutItem* item = dates_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QDate now = today();
    for (const std::int64_t day : repeat.dateList) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        auto* remove = new QPushButton;
        remove->setFlat(true);
        remove->setIcon(symbolIcon(Symbol::Delete, context_.theme.errorText, 24));
        remove->setIconSize(QSize(24, 24));
        // The handler captures the day's value and not its position, since positions shift as
        // entries are removed. If the day is already gone, as on a second click before the rows
        // are rebuilt, nothing is erased.
        connect(remove, &QPushButton::clicked, this, [this, day] {
            auto& list = program_->repeat.dateList;
            const auto found = std::find(list.begin(), list.end(), day);
            if (found != list.end()) list.erase(found);
            // redraw() deletes the row holding the button whose click is still being handled.
            // Queuing the call lets that signal finish first, and with the tab as context the call
            // is dropped if the tab is destroyed meanwhile.
            QMetaObject::invokeMethod(
                this, [this] { redraw(); }, Qt::QueuedConnection);
        });
        line->addWidget(remove);
        line->addWidget(new QLabel(uiText(persianDayAndMonth(day, now))), 1);
        dates_->addWidget(row);
    }
}

// --- RepeatDialog

namespace {

QToolButton* repeatDone(const QColor& colour) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(toolIcon(ToolIcons::done, colour, 30));
    button->setIconSize(QSize(30, 30));
    return button;
}

// Puts the given done button into the frame's left bar; the caller keeps the pointer to connect it
// later.
BaseDialogStructure::Options repeatOptions(const Language& language, QAbstractButton* done) {
    BaseDialogStructure::Options options;
    options.title = textIn(language, "نوع تکرار", "Repeat type", "نوع التكرار");
    options.leftBar = {done};
    return options;
}

} // namespace

// The done button is needed twice, in the options for the base class and in done_. Creating it as
// an argument to the private constructor makes it exist before the base is built.
RepeatDialog::RepeatDialog(std::shared_ptr<SmartScenario> program,
                           std::function<void(const std::shared_ptr<SmartScenario>&)> onSaved,
                           const ProgramDialogContext& context)
    : RepeatDialog(std::move(program), std::move(onSaved), context,
                   repeatDone(context.theme.textColor)) {}

// Members are initialised in the order the class declares them, so program_ must stay declared
// before the two tabs: they are built from it, and `program` itself is empty once moved.
RepeatDialog::RepeatDialog(std::shared_ptr<SmartScenario> program,
                           std::function<void(const std::shared_ptr<SmartScenario>&)> onSaved,
                           const ProgramDialogContext& context, QAbstractButton* done)
    : BaseDialogStructure(new QWidget, repeatOptions(context.language, done), context.theme),
      program_(std::move(program)), onSaved_(std::move(onSaved)), done_(done), tabs_(new QTabBar),
      pages_(new QStackedWidget), inDay_(new RepeatInDayTab(program_, context)),
      custom_(new RepeatCustomTab(program_, context)) {
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 10);
    // Pages and tabs must be added in the same order, because the tab bar's index is passed
    // unchanged to the stack. Both start at index 0, so they agree before the connection below is
    // made.
    pages_->addWidget(inDay_);
    pages_->addWidget(custom_);
    column->addWidget(pages_, 1);
    tabs_->addTab(textIn(context.language, "تکرار در طول روز", "Repeat during the day",
                         "التكرار خلال اليوم"));
    tabs_->addTab(textIn(context.language, "فواصل تکرار", "Repeat intervals", "فترات التكرار"));
    tabs_->setExpanding(true);
    column->addWidget(tabs_);
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
    connect(done_, &QAbstractButton::clicked, this, [this] {
        // Nothing is collected here, as the tabs have already written the rule. The closure holds
        // its own copies of the program and the callback, so it does not need the dialog's members
        // once that has closed. An empty callback is skipped.
        DialogRoute::closeThen(this, [program = program_, onSaved = onSaved_] {
            if (onSaved) onSaved(program);
        });
    });
}

// A 1280 by 720 window gives 400 by 576: half the width is 640 and is capped, while 0.8 of the
// height stays under 800. At 600 wide the dialog is 300.
QSizeF RepeatDialog::dialogSize(QSizeF window) {
    return {std::min(window.width() / 2, 400.0), std::min(0.8 * window.height(), 800.0)};
}

QRect RepeatDialog::placement(QSize area) const {
    return placed(area, dialogSize(QSizeF(area)));
}

} // namespace halvoro
