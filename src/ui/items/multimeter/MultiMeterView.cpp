/*
 * Paints a multimeter as a needle gauge and keeps the needle moving. There is no running clock: a
 * paint picks up a changed value, and while the needle moves it arms a single-shot timer whose end
 * leads to the next paint. The chain therefore stops by itself once the needle has arrived, and a
 * new value shows only when something repaints the view. The meter is held by reference and must
 * outlive the view.
 */
#include "ui/items/multimeter/MultiMeterView.h"

#include "core/model/items/multimeter/MultiMeter.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"

#include <QMetaMethod>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtMath>

#include <algorithm>

namespace halvoro {
namespace {
const QColor kAmber(0xFF, 0xC1, 0x07);
const QColor kBlue(0x21, 0x96, 0xF3);
constexpr int kGaugeTextPoints = 25;
constexpr int kTicks = 5;
constexpr qreal kNeedleLength = 0.6;
constexpr qreal kTextRadius = 0.9;

// The point at `degrees` (clockwise from three o'clock) on a circle about `centre`.
QPointF onCircle(QPointF centre, qreal radius, qreal degrees) {
    // Widget coordinates grow downwards, so a growing angle turns clockwise: 90 degrees lies
    // straight below the centre.
    const qreal radians = qDegreesToRadians(degrees);
    return centre + QPointF(radius * std::cos(radians), radius * std::sin(radians));
}

QString scaleLabel(qreal value) {
    // At most two decimals, without trailing zeros.
    QString text = QString::number(value, 'f', 2);
    // The point stops the loop, so zeros before it survive: "2.50" becomes "2.5", and "100.00"
    // becomes "100.", whose point goes next.
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0'))))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}
} // namespace

QColor quantityColour(std::int64_t type) {
    switch (type) {
    case 0:
        return kAmber;
    case 2:
        return kBlue;
    default:
        return kRed;
    }
}

// Both ends start at the present value and `since_` stays invalid, so the needle first appears at
// rest.
MultiMeterView::MultiMeterView(const MultiMeter& meter, bool full, QWidget* parent)
    : QWidget(parent), meter_(meter), full_(full), from_(meter.value), target_(meter.value),
      frame_(new QTimer(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    frame_->setSingleShot(true);
    frame_->setTimerType(Qt::PreciseTimer);
    frame_->setInterval(kFrameMs);
    connect(frame_, &QTimer::timeout, this, [this] {
        if (isSignalConnected(QMetaMethod::fromSignal(&MultiMeterView::frameWanted)))
            Q_EMIT frameWanted();
        else
            update();
    });
}

QString MultiMeterView::valueText(const MultiMeter& meter) {
    return withUnit(QString::number(meter.value, 'f', 2),
                    QLatin1Char(' ') + QString::fromStdString(meter.getPrefix()));
}

QString MultiMeterView::text() const {
    return full_ ? valueText(meter_) : QString();
}

QColor MultiMeterView::bandColour() const {
    return quantityColour(meter_.type);
}

// From 100 to 200, 250 ms are a progress of 0.25, which the cubic curve turns into 0.0625: the
// needle stands at 106.25. At 500 ms it stands at 150.
qreal MultiMeterView::needleValue() const {
    if (!moving()) return target_;
    return from_ + (target_ - from_) * ease_.valueForProgress(double(since_.elapsed()) / kNeedleMs);
}

bool MultiMeterView::moving() const {
    return since_.isValid() && since_.elapsed() < kNeedleMs;
}

void MultiMeterView::follow() {
    if (meter_.value == target_) return;
    // Read before `target_` and `since_` change, as it is worked out from both. A value that comes
    // in mid-move then starts from where the needle stands, without a jump.
    from_ = needleValue();
    target_ = meter_.value;
    since_.start();
}

void MultiMeterView::paintEvent(QPaintEvent*) {
    follow();
    // Restarted at every paint: the next frame of a moving needle comes a frame after this one.
    if (moving()) frame_->start();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const qreal radius = side / 2 - (full_ ? 4 : 2);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QRectF circle(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    // Keeps the division below valid when the display maximum is zero or negative.
    const qreal top = std::max(meter_.maxDisplay, 1e-9);
    const auto degreesOf = [top](qreal value) {
        // Values beyond the scale stop at its ends. With a maximum of 500, 250 gives 150 + 0.5 *
        // 240 = 270 degrees, straight up.
        return kStartDegrees + std::clamp(value / top, 0.0, 1.0) * kSweepDegrees;
    };
    const QColor ink = palette().color(QPalette::WindowText);

    // The band over the whole scale (Qt's angles run counter-clockwise).
    const qreal band = full_ ? 5 : 3;
    painter.setPen(QPen(bandColour(), band, Qt::SolidLine, Qt::FlatCap));
    // A pen paints half its width to either side of its path, so the circle shrinks by half the
    // band to keep the arc inside.
    const QRectF bandCircle = circle.adjusted(band / 2, band / 2, -band / 2, -band / 2);
    // `drawArc` counts in sixteenths of a degree: it starts at -2400 and spans -3840.
    painter.drawArc(bandCircle, int(-kStartDegrees * 16), int(-kSweepDegrees * 16));

    if (full_) {
        QFont small = painter.font();
        small.setPointSizeF(std::max(6.0, radius / 10));
        painter.setFont(small);
        painter.setPen(QPen(ink, 1));
        for (int tick = 0; tick <= kTicks; ++tick) {
            // Places come from the guarded `top`, labels from the meter's own maximum.
            const qreal value = top * tick / kTicks;
            const qreal degrees = degreesOf(value);
            painter.drawLine(onCircle(centre, radius - band - 2, degrees),
                             onCircle(centre, radius - band - 10, degrees));
            const QPointF at = onCircle(centre, radius - band - 24, degrees);
            painter.drawText(QRectF(at - QPointF(30, 10), QSizeF(60, 20)), Qt::AlignCenter,
                             scaleLabel(meter_.maxDisplay * tick / kTicks));
        }
    }

    // The needle and its knob.
    const qreal needleWidth = full_ ? 4 : 2;
    painter.setPen(QPen(ink, needleWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, onCircle(centre, radius * kNeedleLength, degreesOf(needleValue())));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(centre, needleWidth * 1.5, needleWidth * 1.5);

    if (!full_) return;
    QFont font = painter.font();
    font.setPointSize(kGaugeTextPoints);
    const QString shown = text();
    const QPointF at = onCircle(centre, radius * kTextRadius, 90);
    // The box ends 0.9 radii below the centre, in the gap the arc leaves open.
    const QRectF room(centre.x() - radius * 0.7, at.y() - radius * 0.3, radius * 1.4, radius * 0.3);
    // Shrunk until it fits.
    while (font.pointSizeF() > 6 && QFontMetricsF(font).horizontalAdvance(shown) > room.width())
        font.setPointSizeF(font.pointSizeF() - 1);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(room, Qt::AlignCenter, shown);
}

} // namespace halvoro
