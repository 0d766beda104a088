/*
 * Converts between whole values and thumb positions along a track. Pointer events go through
 * `moveTo()`, which stores the value and emits `moved` when it changes, while `setValue()` stores
 * it silently.
 */
#include "ui/items/common/TemperatureSlider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace halvoro {

TemperatureSlider::TemperatureSlider(int max, double trackHeight, QWidget* parent)
    : QWidget(parent), max_(max), trackHeight_(trackHeight) {
    setLayoutDirection(Qt::LeftToRight);
    setMinimumHeight(int(2 * kThumbRadius) + 8);
    setCursor(Qt::PointingHandCursor);
}

void TemperatureSlider::setValue(int value) {
    if (dragging_) return;
    value_ = std::clamp(value, 0, max_);
    update();
}

// Inset by the thumb's radius, so the thumb stays whole at both ends: a width of 240 gives a track
// from 12 to 228.
QRectF TemperatureSlider::trackRect() const {
    return {kThumbRadius, (height() - trackHeight_) / 2, width() - 2 * kThumbRadius, trackHeight_};
}

QPointF TemperatureSlider::pointFor(int value) const {
    const QRectF track = trackRect();
    // The lower bound of 1 avoids dividing by zero when `max_` is 0.
    return {track.left() + track.width() * value / std::max(max_, 1), height() / 2.0};
}

void TemperatureSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    track_.paint(painter, trackRect(), Qt::LeftToRight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(pointFor(value_), kThumbRadius, kThumbRadius);
}

void TemperatureSlider::moveTo(double x) {
    const QRectF track = trackRect();
    // On that track with a `max_` of 100, an x of 120 gives 108 / 216 = 0.5 and so 50. Positions
    // beyond the ends are clamped.
    const double fraction = std::clamp((x - track.left()) / std::max(track.width(), 1.0), 0.0, 1.0);
    const int value = int(std::lround(fraction * max_));
    if (value == value_) return;
    value_ = value;
    update();
    Q_EMIT moved(value_);
}

void TemperatureSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    moveTo(event->position().x());
}

void TemperatureSlider::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) moveTo(event->position().x());
}

void TemperatureSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    moveTo(event->position().x());
    // Cleared before the signal, so a slot of `released` can call `setValue()` without being
    // ignored.
    dragging_ = false;
    Q_EMIT released(value_);
}

} // namespace halvoro
