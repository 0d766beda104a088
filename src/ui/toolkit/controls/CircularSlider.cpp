/*
 * Maps between values and angles on a ring: `pointFor` goes from value to point for the thumb,
 * `valueAt` from pointer to value for the mouse. Both rest on `ringRect` and `ringWidth`, which
 * derive from the current size, so painting and hit testing agree after a resize. A drag begins
 * with a left press on the ring and passes through `moveTo` until the release; `dragging_` shuts
 * out `setValue` meanwhile. `Look` needs `max` above `min` and a sweep above 0, since both spans
 * are divided by.
 */
#include "ui/toolkit/controls/CircularSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvoro {
namespace {

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

} // namespace

CircularSlider::CircularSlider(QWidget* centre, Look look, QWidget* parent)
    : QWidget(parent), centre_(centre), look_(look), value_(look.min) {
    centre_->setParent(this);
    setMinimumSize(160, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
}

void CircularSlider::setValue(double value) {
    if (dragging_) return;
    value_ = std::clamp(value, look_.min, look_.max);
    update();
}

QRectF CircularSlider::ringRect() const {
    const double side = std::min(width(), height()) - ringWidth() - 8;
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

double CircularSlider::ringWidth() const {
    return std::max(10.0, std::min(width(), height()) / 12.0);
}

QPointF CircularSlider::pointFor(double value) const {
    const QRectF ring = ringRect();
    const double share = (value - look_.min) / (look_.max - look_.min);
    const double angle = radians(look_.startAngle + share * look_.sweepAngle);
    return ring.center() + QPointF(std::cos(angle), std::sin(angle)) * (ring.width() / 2);
}

bool CircularSlider::onRing(QPointF point) const {
    const QRectF ring = ringRect();
    const double distance =
        std::hypot(point.x() - ring.center().x(), point.y() - ring.center().y());
    // Accepts a full ring width on either side of the centre line, a band twice as wide as the one
    // drawn.
    return std::abs(distance - ring.width() / 2) <= ringWidth();
}

double CircularSlider::valueAt(QPointF point) const {
    const QPointF centre = ringRect().center();
    // Degrees clockwise from three o'clock (y grows downwards), then from the start.
    const double angle =
        std::atan2(point.y() - centre.y(), point.x() - centre.x()) * 180 / std::numbers::pi;
    // Adding 720 keeps the dividend positive, as fmod keeps its sign. With the default look,
    // twelve o'clock is -90: -90 - 150 + 720 = 480, which leaves 120 of 240 degrees, or value 50.
    double offset = std::fmod(angle - look_.startAngle + 720, 360);
    if (offset > look_.sweepAngle) // in the gap: the nearer end
        offset = offset - look_.sweepAngle < 360 - offset ? look_.sweepAngle : 0;
    return look_.min + offset / look_.sweepAngle * (look_.max - look_.min);
}

void CircularSlider::moveTo(QPointF point) {
    const double value = valueAt(point);
    if (value == value_) return;
    value_ = value;
    update();
    Q_EMIT valueChanged(value_);
}

void CircularSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !onRing(event->position())) {
        event->ignore();
        return;
    }
    dragging_ = true;
    moveTo(event->position());
}

void CircularSlider::mouseMoveEvent(QMouseEvent* event) {
    // Only the angle counts from here on, so the pointer may stray off the ring during a drag.
    if (dragging_) moveTo(event->position());
}

void CircularSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    moveTo(event->position());
    // Cleared before the signal, so a `setValue` made in answer to `dragEnded` takes effect.
    dragging_ = false;
    Q_EMIT dragEnded(value_);
}

void CircularSlider::resizeEvent(QResizeEvent*) {
    const QRectF ring = ringRect();
    // The centre widget takes the square inside the ring.
    const double inner = (ring.width() - 2 * ringWidth()) / std::numbers::sqrt2;
    centre_->setGeometry(
        QRectF(ring.center() - QPointF(inner / 2, inner / 2), QSizeF(inner, inner)).toRect());
}

void CircularSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = ringRect();
    // QPainter counts angles anticlockwise in sixteenths of a degree.
    const auto arc = [&](double from, double sweep, const QColor& colour) {
        QPen pen(colour, ringWidth(), Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.drawArc(ring, int(-from * 16), int(-sweep * 16));
    };
    arc(look_.startAngle, look_.sweepAngle, look_.track);
    const double share = (value_ - look_.min) / (look_.max - look_.min);
    if (share > 0) arc(look_.startAngle, share * look_.sweepAngle, look_.progress);
    painter.setPen(QPen(look_.progress, 3));
    painter.setBrush(Qt::white);
    painter.drawEllipse(pointFor(value_), ringWidth() * 0.75, ringWidth() * 0.75);
}

} // namespace halvoro
