/*
 * A timer turns the angle and asks for a repaint; it runs only between the show and hide events,
 * so a hidden spinner costs no ticks. At 12 degrees every 30 ms a full turn takes 30 ticks, about
 * 900 ms.
 */
#include "ui/toolkit/controls/CircularProgress.h"

#include <QPainter>

namespace halvoro {

namespace {
constexpr int kFrameMs = 30;
constexpr int kStepDegrees = 12;
} // namespace

CircularProgress::CircularProgress(int side, QColor colour, QWidget* parent)
    : QWidget(parent), colour_(colour) {
    setFixedSize(side, side);
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + kStepDegrees) % 360;
        update();
    });
}

void CircularProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = std::max(2.0, width() / 10.0);
    QPen pen(colour_, stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF area = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    // Angles are in sixteenths of a degree, anticlockwise; the negated start makes the 270 degree
    // arc turn clockwise.
    painter.drawArc(area, -angle_ * 16, 270 * 16);
}

void CircularProgress::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_.start();
}

void CircularProgress::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_.stop();
}

} // namespace halvoro
