/*
 * Paints a clock that runs on from a given start time. No running time is stored: shown adds the
 * milliseconds passed on the injected clock to the start, so a late or missed repaint cannot make
 * it drift. A chain of single shots, each arming the next, asks for the repaints.
 */
#include "ui/buildingsettings/AnalogClockView.h"

#include "core/support/Clock.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace halvoro {

AnalogClockView::AnalogClockView(const QDateTime& start, const QColor& readoutColour,
                                 const QColor& faceColour, Clock& clock, QWidget* parent)
    : QWidget(parent), readoutColour_(readoutColour), faceColour_(faceColour), clock_(clock) {
    setMinimumSize(120, 150);
    // Must come before tickLater, which measures from the startMs_ set here.
    setTime(start);
    tickLater();
}

// Start time and clock reading are taken together, since shown depends on the pair. The tick chain
// goes on as it is and needs no second start.
void AnalogClockView::setTime(const QDateTime& start) {
    start_ = start;
    startMs_ = clock_.nowMs();
    update();
}

QDateTime AnalogClockView::shown() const {
    return start_.addMSecs(clock_.nowMs() - startMs_);
}

QString AnalogClockView::readout() const {
    return shown().time().toString(QStringLiteral("HH:mm:ss"));
}

void AnalogClockView::tickLater() {
    // Waits only for the rest of the current second: 2350 ms after the start, 350 are used up and
    // the next tick comes in 650. Delays in earlier ticks therefore do not add up.
    const std::int64_t intoSecond = (clock_.nowMs() - startMs_) % 1000;
    QPointer<AnalogClockView> alive(this);
    clock_.singleShot(1000 - intoSecond, [alive] {
        // The clock may fire after the widget is gone; the guarded pointer is then null and the
        // chain ends.
        if (!alive) return;
        alive->update();
        alive->tickLater();
    });
}

void AnalogClockView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The readout takes 16 % of the height but at least 24 pixels, and the face gets what remains.
    // At 220 x 260 that is 41.6 for the readout and a face 210.4 across.
    const qreal readoutHeight = std::max(24.0, height() * 0.16);
    const qreal side = std::min<qreal>(width(), height() - readoutHeight) - 8;
    const QPointF centre(width() / 2.0, (height() - readoutHeight) / 2.0);
    const qreal radius = side / 2.0;

    painter.setPen(QPen(faceColour_, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    for (int mark = 0; mark < 60; ++mark) {
        const bool hour = mark % 5 == 0;
        painter.save();
        painter.translate(centre);
        painter.rotate(mark * 6.0);
        painter.setPen(QPen(faceColour_, hour ? 3 : 1));
        painter.drawLine(QPointF(0, -radius + (hour ? 12 : 6)), QPointF(0, -radius + 2));
        painter.restore();
    }

    const QTime time = shown().time();
    // Draws a hand pointing up to 12 and turned clockwise by the given degrees, with a short tail
    // of a tenth of the radius behind the centre.
    const auto hand = [&](qreal degrees, qreal length, qreal widthPx, const QColor& colour) {
        painter.save();
        painter.translate(centre);
        painter.rotate(degrees);
        painter.setPen(QPen(colour, widthPx, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, radius * 0.1), QPointF(0, -length));
        painter.restore();
    };
    // The hour hand moves on with the minutes: 15:30 gives (3 + 0.5) * 30 = 105 degrees, halfway
    // between 3 and 4.
    hand((time.hour() % 12 + time.minute() / 60.0) * 30.0, radius * 0.5, 5, faceColour_);
    hand((time.minute() + time.second() / 60.0) * 6.0, radius * 0.75, 3, faceColour_);
    hand(time.second() * 6.0, radius * 0.85, 1.5, readoutColour_);
    painter.setBrush(readoutColour_);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, 4, 4);

    QFont font = painter.font();
    font.setPixelSize(int(readoutHeight * 0.75));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(readoutColour_);
    // Digits read left to right in every language.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.drawText(QRectF(0, height() - readoutHeight, width(), readoutHeight), Qt::AlignCenter,
                     readout());
}

} // namespace halvoro
