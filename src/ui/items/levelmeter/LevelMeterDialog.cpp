/*
 * Shows a level meter as a tank with labelled probes and a status line below it. The tank works
 * out its fill and labels from the meter at each paint, so a change needs no more than a repaint.
 * The dialog follows the meter, and redraw() renews the status text and its colour and asks the
 * tank to paint again. The body and the log button are created ahead of the base class, which
 * takes both on construction.
 */
#include "ui/items/levelmeter/LevelMeterDialog.h"

#include "core/model/items/levelmeter/LevelMeter.h"
#include "ui/items/common/MeterParts.h"
#include "ui/items/levelmeter/LevelMeterView.h"
#include "ui/items/levelmeter/TankPainter.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/TitledFrame.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvoro {
namespace {
constexpr int kLevelMeterDialogHeaderIcon = 30;
constexpr int kLevelMeterDialogMargin = 10;
constexpr int kStatusGap = 20;
constexpr int kStatusPoints = 18;
constexpr int kLabelPoints = 11;
// The probe labels' right edge lies this far left of the tank's right edge.
constexpr qreal kLabelReach = 90;
// Room beside the tank for the labels, on both sides so that the tank stays centred.
constexpr qreal kLabelRoom = 70;
constexpr qreal kLabelPadding = 4;
const QColor kLabelBox(0x42, 0x42, 0x42);
const QColor kUnknownGrey(0x9E, 0x9E, 0x9E);
const QColor kInvalidRed(0xF4, 0x43, 0x36);

// The words of the status line, the same in every language.
const char* const kLevelPrefix = "سطح: ";
const char* const kLevelUnknown = "سطح: نامشخص";
const char* const kLevelInvalid = "سطح: نامعتبر";

// Used for measuring and for painting alike; if the two fonts differed, the label boxes would no
// longer fit their text.
QFont labelFont(QFont font) {
    font.setPointSize(kLabelPoints);
    font.setBold(true);
    return font;
}
} // namespace

// --- LevelTank

LevelTank::LevelTank(const LevelMeter& meter, QWidget* parent) : QWidget(parent), meter_(meter) {}

// Reserves label room on both sides and a little height above and below the tank.
QSize LevelTank::sizeHint() const {
    return QSize(int(kTankWidth + 2 * kLabelRoom), int(kTankHeight + kLabelPadding * 2));
}

// Centres the tank at its fixed size in whatever space the widget gets; a larger widget adds
// margin, not tank.
QRectF LevelTank::tankRect() const {
    return QRectF((width() - kTankWidth) / 2, (height() - kTankHeight) / 2, kTankWidth,
                  kTankHeight);
}

// The fill stands on the tank's floor and grows upwards, so its top is the bottom edge minus the
// fill height.
QRectF LevelTank::fillRect() const {
    const QRectF tank = tankRect();
    const qreal fill = tankFillHeight(meter_, tank.height());
    return QRectF(tank.left(), tank.bottom() - fill, tank.width(), fill);
}

// Computes one label per probe, in the meter's order and without resolving overlaps. The right
// edges line up and the boxes grow to the left with their text.
std::vector<LevelTank::ProbeLabel> LevelTank::probeLabels() const {
    const QFontMetricsF metrics(labelFont(font()));
    const QRectF tank = tankRect();
    std::vector<ProbeLabel> labels;
    for (const LevelMeterSensor& probe : meter_.sensors) {
        // Just the text is rounded: a probe at 49.6 reads 50, while its position below uses 49.6.
        const QString text =
            withUnit(QString::number(std::lround(probe.percentage)), QStringLiteral("%"));
        const QSizeF box(metrics.horizontalAdvance(text) + 2 * kLabelPadding,
                         metrics.height() + kLabelPadding);
        // The label's bottom 10 under the probe's height puts its middle there.
        const qreal bottom = tank.bottom() - (probe.percentage / 100.0 * kTankHeight - 10);
        const qreal right = tank.right() - kLabelReach;
        labels.push_back({text, QRectF(QPointF(right - box.width(), bottom - box.height()), box)});
    }
    return labels;
}

// The tank goes first so that the labels lie on top of it. Whether the level is known is passed
// separately, because an unknown level is not the same as an empty tank.
void LevelTank::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF tank = tankRect();
    paintTank(painter, {.tank = tank,
                        .fill = fillRect(),
                        .known = meter_.level.has_value(),
                        .radius = kTankWidth / 2,
                        .fillRadius = kTankWidth / 2 - 2});
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(labelFont(font()));
    for (const ProbeLabel& label : probeLabels()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kLabelBox);
        painter.drawRoundedRect(label.rect, 3, 3);
        painter.setPen(Qt::white);
        painter.drawText(label.rect, Qt::AlignCenter, label.text);
    }
}

// --- LevelMeterDialog

struct LevelMeterDialog::Parts {
    QWidget* body;
    LevelTank* tank;
    QLabel* status;
    QToolButton* log;
};

// The lambda makes the widgets before the base class is constructed. The log button is connected
// in the body, when the dialog exists and can serve as receiver and as the parent route of the
// log.
LevelMeterDialog::LevelMeterDialog(const std::shared_ptr<LevelMeter>& meter,
                                   const ItemDialogContext& context)
    : LevelMeterDialog(meter, context, [&] {
          auto* body = new QWidget;
          auto* column = new QVBoxLayout(body);
          column->setContentsMargins(kLevelMeterDialogMargin, kLevelMeterDialogMargin,
                                     kLevelMeterDialogMargin, kLevelMeterDialogMargin);
          auto* inside = new QVBoxLayout;
          inside->setSpacing(kStatusGap);
          auto* tank = new LevelTank(*meter);
          // Equal stretches above the tank and below the status line keep the pair vertically
          // centred in the card.
          inside->addStretch(1);
          inside->addWidget(tank, 0, Qt::AlignHCenter);
          auto* status = new QLabel;
          QFont font = status->font();
          font.setPointSize(kStatusPoints);
          font.setBold(true);
          status->setFont(font);
          status->setAlignment(Qt::AlignCenter);
          inside->addWidget(status);
          inside->addStretch(1);
          column->addWidget(meterCard(inside), 1);
          auto* log = symbolButton(Symbol::Assignment, context.theme.textColor,
                                   kLevelMeterDialogHeaderIcon, {});
          return Parts{body, tank, status, log};
      }()) {
    // The context is captured by copy, since the parameter is a reference that may be gone by the
    // time of the click.
    connect(log_, &QAbstractButton::clicked, this, [this, context] {
        DialogRoute::open(this, new LogDialog(meter_, context.theme, context.language));
    });
}

LevelMeterDialog::LevelMeterDialog(const std::shared_ptr<LevelMeter>& meter,
                                   const ItemDialogContext& context, Parts parts)
    : FollowsItems(parts.body, titledFrame(QString::fromStdString(meter->name()), {parts.log}),
                   context.theme),
      meter_(meter), tank_(parts.tank), status_(parts.status), log_(parts.log),
      textColour_(context.theme.textColor) {
    // The first redraw is called by hand, because following the meter reports later changes, while
    // the status label is still empty.
    follow(*meter_);
    redraw();
}

// Validity is tested first, so an invalid meter reads as invalid even if it carries a level. A
// missing colour stands for the theme's text colour, which this function doesn't know and redraw()
// fills in.
LevelMeterDialog::Status LevelMeterDialog::statusOf(const LevelMeter& meter) {
    if (!meter.valid) return {QString::fromUtf8(kLevelInvalid), kInvalidRed};
    if (!meter.level) return {QString::fromUtf8(kLevelUnknown), kUnknownGrey};
    // Set apart: after the Persian word the level would take the word's direction and its sign
    // would come before it.
    return {QString::fromUtf8(kLevelPrefix) +
                withUnit(QString::number(*meter.level), QStringLiteral("%")),
            std::nullopt};
}

void LevelMeterDialog::redraw() {
    const Status status = statusOf(*meter_);
    status_->setText(status.text);
    status_->setStyleSheet(
        QStringLiteral("color: %1;").arg(cssColor(status.colour.value_or(textColour_))));
    tank_->update();
}

// Takes 90% of the width and 80% of the height, up to 500 by 450. A window of 400 by 500 gives 360
// by 400; one of 1000 by 800 reaches both limits.
QSizeF LevelMeterDialog::dialogSize(QSizeF window) {
    return QSizeF(std::min(0.9 * window.width(), 500.0), std::min(0.8 * window.height(), 450.0));
}

// Computes the size again from the area at hand, so the dialog shrinks with a small window.
QRect LevelMeterDialog::placement(QSize area) const {
    return placed(area, dialogSize(QSizeF(area)));
}

} // namespace halvoro
