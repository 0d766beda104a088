/*
 * Shows a protector's voltages and lets the user edit its two limits on wheels. Reports from the
 * protector pass through takeLimits() into the `shown` values and then through redraw() to the
 * widgets. User input goes the other way: a turn or a press marks a limit as edited, which brings
 * up the confirm button, and confirm() sends the edited limits. Both paths end in redraw(), which
 * itself turns the wheels, so `turning_` keeps the dialog's own turns apart from the user's.
 * Polling runs only between the show and hide events.
 */
#include "ui/items/power/PowerDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/common/ReadingText.h"
#include "core/model/items/power/Power.h"
#include "core/support/ClockTimer.h"
#include "ui/items/common/MeterParts.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/TitledFrame.h"
#include "ui/toolkit/pickers/NumberWheel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {
constexpr int kPowerDialogHeaderIcon = 30;
constexpr int kPowerDialogMargin = 10;
constexpr int kLineDigits = 40;
constexpr int kSourceDigits = 30;
const QColor kInUse(0x4C, 0xAF, 0x50);
const QColor kReading(0xF4, 0x43, 0x36);

QLabel* centred(const QString& text, bool bold = false) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// A title over what it names, centred.
QWidget* titled(QLabel* title, QWidget* below) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(below, 0, Qt::AlignHCenter);
    // The stretch takes the spare height, so the title stays right above its widget.
    layout->addStretch(1);
    return column;
}
} // namespace

// Carries the built widgets from the public constructor to the private one, which hands them to
// the base class and keeps the pointers.
struct PowerDialog::Parts {
    QWidget* body;
    NumberWheel* highWheel;
    NumberWheel* lowWheel;
    QToolButton* confirm;
    SevenSegmentDisplay* line;
    SevenSegmentDisplay* main;
    SevenSegmentDisplay* backup;
    QLabel* mainTitle;
    QLabel* backupTitle;
    QString title;
};

// The base class needs the finished body and header as arguments, so a lambda called on the spot
// builds them first and delegates to the private constructor. No member exists yet while it runs:
// the wheel callbacks may store `this` but must not be called before the private constructor has
// set the members.
PowerDialog::PowerDialog(const std::shared_ptr<Power>& power, const ItemDialogContext& context)
    : PowerDialog(power, context, [&] {
          const Language language = context.language;
          auto* body = new QWidget;
          auto* column = new QVBoxLayout(body);
          column->setContentsMargins(kPowerDialogMargin, kPowerDialogMargin, kPowerDialogMargin,
                                     kPowerDialogMargin);
          auto* limits = new QHBoxLayout;
          // A wheel turns only once the dialog shows, after it is built.
          auto* highWheel =
              new NumberWheel({.min = kHighFrom,
                               .max = kHighTo,
                               .step = 1,
                               .value = kHighFrom,
                               .onChanged = [this](int) { turned(high_, highWheel_); }});
          auto* lowWheel = new NumberWheel({.min = kLowFrom,
                                            .max = kLowTo,
                                            .step = 1,
                                            .value = kLowFrom,
                                            .onChanged = [this](int) { turned(low_, lowWheel_); }});
          auto* line = new SevenSegmentDisplay(kLineDigits, kReading);
          limits->addWidget(titled(centred(textIn(language, "حد بالای ولتاژ", "High voltage limit",
                                                  "حد الجهد العالي")),
                                   highWheel),
                            1);
          limits->addWidget(line, 0, Qt::AlignCenter);
          limits->addWidget(titled(centred(textIn(language, "حد پایین ولتاژ", "Low voltage limit",
                                                  "حد الجهد المنخفض")),
                                   lowWheel),
                            1);
          column->addLayout(limits, 1);

          auto* sources = new QHBoxLayout;
          auto* backupTitle = centred(
              textIn(language, "منبع پشتیبان", "Backup Source", "مصدر النسخ الاحتياطي"), true);
          auto* mainTitle =
              centred(textIn(language, "منبع اصلی", "Main Source", "المصدر الرئيسي"), true);
          auto* backup = new SevenSegmentDisplay(kSourceDigits, context.theme.textColor);
          auto* main = new SevenSegmentDisplay(kSourceDigits, context.theme.textColor);
          sources->addWidget(titled(backupTitle, backup), 1);
          sources->addWidget(titled(mainTitle, main), 1);
          column->addWidget(meterCard(sources, QColor(0, 0, 0, 90)), 1);
          auto* confirm = tickButton(context.theme.textColor, kPowerDialogHeaderIcon);
          return Parts{body,
                       highWheel,
                       lowWheel,
                       confirm,
                       line,
                       main,
                       backup,
                       mainTitle,
                       backupTitle,
                       textIn(language, "مدیریت ولتاژ", "Power Manager", "إدارة الجهد الكهربائي")};
      }()) {}

// The in-class initialisers give both limits the bottom of their wheels, 230 and 170, before the
// body runs, so the first redraw() has values to show even when the protector has none in range.
PowerDialog::PowerDialog(const std::shared_ptr<Power>& power, const ItemDialogContext& context,
                         Parts parts)
    : BaseDialogStructure(parts.body, titledFrame(parts.title, {parts.confirm}), context.theme),
      power_(power), highWheel_(parts.highWheel), lowWheel_(parts.lowWheel),
      confirm_(parts.confirm), line_(parts.line), main_(parts.main), backup_(parts.backup),
      mainTitle_(parts.mainTitle), backupTitle_(parts.backupTitle) {
    // Without a session clock `poll_` stays null and the dialog never polls; showEvent(),
    // hideEvent() and polling() all test for that.
    if (Clock* clock = power_->sessionClock()) poll_ = std::make_unique<ClockTimer>(*clock);
    // The filter lets eventFilter() see a press on a wheel, which counts as an edit even if the
    // wheel isn't turned.
    for (NumberWheel* wheel : {highWheel_, lowWheel_})
        wheel->installEventFilter(this);
    connect(confirm_, &QAbstractButton::clicked, this, &PowerDialog::confirm);
    // The dialog's link to the protector's reports ends with it.
    connect(power_.get(), &Power::powerUpdated, this, [this] {
        takeLimits();
        redraw();
    });
    // Takes what the protector already holds, so the dialog doesn't wait for a report to fill
    // itself.
    takeLimits();
    redraw();
}

PowerDialog::~PowerDialog() = default;

// Writes only `shown`, so a report never overwrites a value the user has chosen: Limit::value()
// prefers `chosen` while the limit is edited.
void PowerDialog::takeLimits() {
    // A limit below its wheel is no limit to show: the wheel keeps the one it has.
    if (power_->low >= kLowFrom) low_.shown = int(power_->low);
    // A reported 225 is below 230 and leaves the wheel's value as it was; 250 becomes the new
    // `shown`.
    if (power_->high >= kHighFrom) high_.shown = int(power_->high);
}

// Runs from a wheel's onChanged. Calls made while turnTo() is turning the wheel are dropped;
// otherwise a report that moves a wheel would count as an edit and bring up the confirm button.
// `chosen` can't become 0, which Limit::value() reads as no choice, because the wheels start at
// 170 and 230.
void PowerDialog::turned(Limit& limit, NumberWheel* wheel) {
    if (turning_) return;
    limit.chosen = wheel->value();
    limit.edited = true;
    redraw();
}

// NumberWheel::turn() takes a distance, not a target: going from 230 to 245 calls turn(15). The
// flag covers only the callbacks that arrive before turn() returns.
void PowerDialog::turnTo(NumberWheel* wheel, int value) {
    turning_ = true;
    wheel->turn(value - wheel->value());
    turning_ = false;
}

// Brings every widget in line with the limits and the protector's readings. It can be called at
// any time, as it sends nothing and edits nothing.
void PowerDialog::redraw() {
    turnTo(highWheel_, high_.value());
    turnTo(lowWheel_, low_.value());
    confirm_->setVisible(high_.edited || low_.edited);
    line_->setText(QString::number(power_->line));
    main_->setText(QString::fromStdString(readingText(power_->main)));
    backup_->setText(QString::fromStdString(readingText(power_->backup)));
    // `powerInUse` is 1 for the main source and 2 for the backup; with any other value both titles
    // are white.
    const auto colourFor = [this](std::int64_t source) {
        return QStringLiteral("color: %1;")
            .arg(cssColor(power_->powerInUse == source ? kInUse : QColor(Qt::white)));
    };
    mainTitle_->setStyleSheet(colourFor(1));
    backupTitle_->setStyleSheet(colourFor(2));
}

// Sends only the limits that were edited. The wheels must be read before the flags are cleared:
// after that Limit::value() gives `shown` again and redraw() turns the wheels back to it. With 240
// shown and 250 chosen, 250 is sent and the wheel then follows `shown`.
void PowerDialog::confirm() {
    if (high_.edited) power_->setHighVoltage(highWheel_->value());
    if (low_.edited) power_->setLowVoltage(lowWheel_->value());
    high_.edited = false;
    low_.edited = false;
    redraw();
}

// Only notes the press and passes the event on to the base class. A limit that is already edited
// needs no second redraw.
bool PowerDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        Limit* limit = watched == highWheel_ ? &high_ : watched == lowWheel_ ? &low_ : nullptr;
        if (limit && !limit->edited) {
            limit->edited = true;
            redraw();
        }
    }
    return BaseDialogStructure::eventFilter(watched, event);
}

// A show event that comes while the poll is running changes nothing. Otherwise one request goes
// out directly, so the first readings don't depend on the timer's interval.
void PowerDialog::showEvent(QShowEvent* event) {
    BaseDialogStructure::showEvent(event);
    if (!poll_ || poll_->isActive()) return;
    power_->sendRequestStatusCommand();
    // The callback holds its own reference to the protector and doesn't touch the dialog.
    poll_->start(kPollMs, [power = power_] { power->sendRequestStatusCommand(); });
}

// Stops the requests while the dialog is hidden; the next show event starts them again.
void PowerDialog::hideEvent(QHideEvent* event) {
    if (poll_) poll_->stop();
    BaseDialogStructure::hideEvent(event);
}

bool PowerDialog::polling() const {
    return poll_ && poll_->isActive();
}

// A 1000 × 700 window gives 400 × 560, as half the width is over its cap; 600 × 1200 gives 300 ×
// 800, as 80% of the height, 960, is over its own.
QSizeF PowerDialog::dialogSize(QSizeF window) {
    return QSizeF(std::min(0.5 * window.width(), 400.0), std::min(0.8 * window.height(), 800.0));
}

QRect PowerDialog::placement(QSize area) const {
    return placed(area, dialogSize(QSizeF(area)));
}

// Goes through the items in the building's order and stops at the first whose cast succeeds, so
// further protectors are never opened from here.
bool openPowerManager(const Building& building, QWidget* from, const ItemDialogContext& context) {
    for (const auto& item : building.items())
        if (auto power = std::dynamic_pointer_cast<Power>(item)) {
            DialogRoute::open(from, new PowerDialog(power, context));
            return true;
        }
    return false;
}

} // namespace halvoro
