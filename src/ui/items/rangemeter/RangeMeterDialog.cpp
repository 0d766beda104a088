/*
 * Shows a range meter's live distance and edits its settings. What the controls show comes from
 * `settings_`, which itemChanged() refills from the meter on each report. A click on a control
 * sends a changed copy and leaves `settings_` alone, so the control falls back until a report
 * confirms the change. The slider is the exception: it writes its ends into `settings_` while it
 * moves and sends them once, when the drag ends. `editing_` marks that time, so that neither
 * reports nor the poll disturb the drag.
 */
#include "ui/items/rangemeter/RangeMeterDialog.h"

#include "core/model/items/rangemeter/RangeMeter.h"
#include "core/model/time/Time.h"
#include "core/support/ClockTimer.h"
#include "ui/items/common/MeterParts.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/RangeSlider.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/TitledFrame.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {
constexpr int kRangeMeterDialogIcon = 30;
const QColor kAccent(0x26, 0xA6, 0x9A);

// The input is whole centimetres, so the decimal is always 0: 125 reads "125.0".
QString oneDecimal(std::int64_t centimetres) {
    return QString::number(double(centimetres), 'f', 1);
}

} // namespace

// Carries the built widgets from the public constructor to the private one.
struct RangeMeterDialog::Parts {
    QWidget* body;
    QLabel* distance;
    QCheckBox* automatic;
    ToggleSwitch* output;
    QLabel* outputStatus;
    QToolButton* timer;
    QWidget* windowCard;
    QLabel* minimum;
    QLabel* maximum;
    RangeSlider* slider;
};

// The base class takes the finished body as an argument, so the lambda builds all the widgets
// before delegating. It must not use the dialog's members, which don't exist yet.
RangeMeterDialog::RangeMeterDialog(const std::shared_ptr<RangeMeter>& meter,
                                   const ItemDialogContext& context)
    : RangeMeterDialog(meter, context, [&] {
          const Language language = context.language;
          auto* body = new QWidget;
          auto* column = new QVBoxLayout(body);
          auto* distanceRow = new QHBoxLayout;
          auto* distance = new QLabel;
          // The reading runs left to right in every language.
          distance->setLayoutDirection(Qt::LeftToRight);
          distanceRow->addWidget(
              new QLabel(persianOrEnglish(language, "فاصله", "Distance") + QStringLiteral(" : ")));
          distanceRow->addWidget(distance);
          distanceRow->addWidget(new QLabel(persianOrEnglish(language, "سانتی متر", "centimeter")));
          distanceRow->addStretch(1);
          column->addWidget(meterCard(distanceRow));

          auto* autoRow = new QHBoxLayout;
          auto* automatic =
              new QCheckBox(persianOrEnglish(language, "تعیین فاصله خودکار", "Auto spacing"));
          autoRow->addWidget(automatic);
          autoRow->addStretch(1);
          column->addWidget(meterCard(autoRow));

          auto* outputRow = new QHBoxLayout;
          auto* output = new ToggleSwitch(kAccent);
          auto* outputStatus = new QLabel;
          outputStatus->setWordWrap(true);
          auto* timer = new QToolButton;
          timer->setAutoRaise(true);
          timer->setIcon(QIcon(imagePath(ImagesList::Clock)));
          timer->setIconSize(QSize(kRangeMeterDialogIcon, kRangeMeterDialogIcon));
          outputRow->addWidget(output);
          outputRow->addWidget(outputStatus, 1);
          outputRow->addWidget(timer);
          column->addWidget(meterCard(outputRow));

          auto* windowColumn = new QVBoxLayout;
          auto* minimum = new QLabel;
          auto* maximum = new QLabel;
          auto* ends = new QHBoxLayout;
          ends->addWidget(minimum);
          ends->addStretch(1);
          ends->addWidget(maximum);
          windowColumn->addLayout(ends);
          auto* slider = new RangeSlider(0, kWindowTo);
          windowColumn->addWidget(slider);
          auto* windowCard = meterCard(windowColumn);
          column->addWidget(windowCard);
          column->addStretch(1);
          return Parts{body,  distance,   automatic, output,  outputStatus,
                       timer, windowCard, minimum,   maximum, slider};
      }()) {}

RangeMeterDialog::RangeMeterDialog(const std::shared_ptr<RangeMeter>& meter,
                                   const ItemDialogContext& context, Parts parts)
    : FollowsItems(parts.body,
                   titledFrame(QString::fromStdString(meter->name()), {}, QSizeF(500, 500)),
                   context.theme),
      meter_(meter), language_(context.language), distance_(parts.distance),
      automatic_(parts.automatic), output_(parts.output), outputStatus_(parts.outputStatus),
      timer_(parts.timer), windowCard_(parts.windowCard), minimum_(parts.minimum),
      maximum_(parts.maximum), slider_(parts.slider) {
    // Without a session clock `poll_` stays null, and the dialog shows only the reports that come
    // without its asking.
    if (Clock* clock = meter_->sessionClock()) poll_ = std::make_unique<ClockTimer>(*clock);
    follow(*meter_);
    // A control sends the whole set with its change; what shows follows the board's report.
    connect(automatic_, &QCheckBox::clicked, this, [this](bool checked) {
        // Qt has already flipped the box when clicked() arrives, so the redraw() below sets it
        // back to `settings_`. With automatic off, a click sends true and the box stays unticked
        // until a report says otherwise. The connection uses clicked() because setChecked() in
        // redraw() doesn't emit it, so drawing never sends a command.
        Settings changed = settings_;
        changed.automatic = checked;
        send(changed);
        redraw();
    });
    connect(output_, &QAbstractButton::clicked, this, [this](bool checked) {
        // The copy starts from the current settings, so the other four values go out unchanged
        // with the new output state.
        Settings changed = settings_;
        changed.output = checked;
        send(changed);
        redraw();
    });
    // The picker starts from the current delay, in a Time of its own. No control of this dialog
    // changes when a time is picked, so the callback only sends and needs no redraw.
    connect(timer_, &QAbstractButton::clicked, this, [this, context] {
        auto time = std::make_shared<Time>(TimeParts{.milliseconds = settings_.timeout});
        openDialog(this,
                   new PersianTimePickerDialog(
                       [this](Time& picked) {
                           // Copied when the time is picked, not when the picker opens, so
                           // settings reported in between aren't sent back with old values.
                           Settings changed = settings_;
                           changed.timeout = picked.convertToMilliseconds();
                           send(changed);
                       },
                       time, {}, AppLocalizations(language_)),
                   context.theme);
    });
    // From here until dragEnded, itemChanged() leaves `settings_` alone; a report would otherwise
    // replace the ends being dragged.
    connect(slider_, &RangeSlider::dragStarted, this, [this] { editing_ = true; });
    // Updates the copy so that the two labels follow the handles; nothing is sent for the steps in
    // between.
    connect(slider_, &RangeSlider::moved, this, [this](int lower, int upper) {
        settings_.min = lower;
        settings_.max = upper;
        redraw();
    });
    // The flag is cleared before sending, so a report that answers the command is taken. Until one
    // comes, the copy keeps the dragged ends.
    connect(slider_, &RangeSlider::dragEnded, this, [this](int lower, int upper) {
        editing_ = false;
        settings_.min = lower;
        settings_.max = upper;
        send(settings_);
    });
    redraw();
}

RangeMeterDialog::~RangeMeterDialog() = default;

// Redraws during a drag too, so the distance stays live while the settings are held.
void RangeMeterDialog::itemChanged() {
    if (!editing_) takeSettings();
    redraw();
}

// The values are matched by position to the fields of Settings: min, max, automatic, output,
// timeout. Two neighbours of the same type swapped would still compile, so keep both orders in
// step.
void RangeMeterDialog::takeSettings() {
    settings_ = {meter_->min, meter_->max, meter_->autoDistance, meter_->output, meter_->timeout};
}

// The command takes the flags and the delay first and the window last, unlike the field order of
// Settings, and wants the ends as doubles.
void RangeMeterDialog::send(const Settings& settings) const {
    meter_->sendOptionsCommand(settings.automatic, settings.output, settings.timeout,
                               double(settings.min), double(settings.max));
}

// Draws the distance straight from the meter and everything else from `settings_`.
void RangeMeterDialog::redraw() {
    distance_->setText(oneDecimal(meter_->distance));
    automatic_->setChecked(settings_.automatic);
    output_->setChecked(settings_.output);
    QString status;
    if (!settings_.output) {
        status = persianOrEnglish(language_, "خروجی غیر فعال", "Output disabled");
    } else if (settings_.timeout < 1) {
        // A delay below 1 ms counts as none: 0 gives the plain text, while 5000 adds the duration.
        status = persianOrEnglish(language_, "خروجی فعال", "Output enabled");
    } else {
        Time time(TimeParts{.milliseconds = settings_.timeout});
        const QString duration =
            QString::fromStdString(time.getTimeString({}, AppLocalizations(language_)));
        status = language_ == Language::Persian
                     ? QString::fromUtf8("خروجی با تاخیر ") + duration + QString::fromUtf8(" فعال")
                     : QStringLiteral("Output enabled with ") + duration + QStringLiteral(" delay");
    }
    outputStatus_->setText(status);
    // The ends matter only without the automatic window. Hiding the card keeps their values, and
    // send() still includes them.
    windowCard_->setVisible(!settings_.automatic);
    const QString unit = persianOrEnglish(language_, "سانتی متر", "centimeter");
    minimum_->setText(persianOrEnglish(language_, "حداقل", "minimum") + QLatin1Char(' ') +
                      oneDecimal(settings_.min) + QLatin1Char(' ') + unit);
    maximum_->setText(persianOrEnglish(language_, "حداکثر", "maximum") + QLatin1Char(' ') +
                      oneDecimal(settings_.max) + QLatin1Char(' ') + unit);
    // During a drag the slider is the source of the ends, so setting it here would interfere with
    // the handle the user holds.
    if (!slider_->dragging()) slider_->setValues(int(settings_.min), int(settings_.max));
}

// A show event that comes while the poll is running doesn't start it again.
void RangeMeterDialog::showEvent(QShowEvent* event) {
    BaseDialogStructure::showEvent(event);
    if (!poll_ || poll_->isActive()) return;
    poll_->start(kPollMs, [this] {
        // A tick during a drag is skipped and the timer keeps running, so requests resume with the
        // first tick after the drag.
        if (!editing_) meter_->fullStateRequest();
    });
}

void RangeMeterDialog::hideEvent(QHideEvent* event) {
    if (poll_) poll_->stop();
    BaseDialogStructure::hideEvent(event);
}

// False too when there is no session clock and so no timer.
bool RangeMeterDialog::polling() const {
    return poll_ && poll_->isActive();
}

} // namespace halvoro
