/*
 * Converts between values on a whole-number scale and x positions on a horizontal track, for
 * drawing the handles and for dragging them. A press puts one handle in held_, moves write that
 * handle's value, and a left release clears held_. The press runs the move handler itself, so a
 * click without motion still sends dragStarted, moved and dragEnded in that order. The
 * constructor, setValues and dragging all keep from_ <= lower_ <= upper_ <= to_.
 */
#include "ui/toolkit/controls/RangeSlider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace halvoro {
namespace {
constexpr qreal kHandleRadius = 10;
const QColor kSliderAccent(0x26, 0xA6, 0x9A);
} // namespace

// A `to` below `from` shrinks the scale to the single value `from`. upper_ is initialised from
// to_, so to_ must stay declared before it.
RangeSlider::RangeSlider(int from, int to, QWidget* parent)
    : QWidget(parent), from_(from), to_(std::max(from, to)), lower_(from), upper_(to_) {
    setLayoutDirection(Qt::LeftToRight);
    setMinimumHeight(int(2 * kHandleRadius + 8));
}

void RangeSlider::setValues(int lower, int upper) {
    // The upper value is settled first because the lower is clamped against it: on a scale of 0 to
    // 100, (80, 30) becomes 30 and 30.
    upper_ = std::clamp(upper, from_, to_);
    lower_ = std::clamp(lower, from_, upper_);
    update();
}

qreal RangeSlider::track() const {
    // The floor of 1 keeps valueAt from dividing by zero when the widget is no wider than two
    // handle radii.
    return std::max(1.0, width() - 2 * kHandleRadius);
}

QPointF RangeSlider::handleAt(int value) const {
    const qreal fraction = qreal(value - from_) / std::max(1, to_ - from_);
    return {kHandleRadius + fraction * track(), height() / 2.0};
}

int RangeSlider::valueAt(qreal x) const {
    const qreal fraction = std::clamp((x - kHandleRadius) / track(), 0.0, 1.0);
    // Rounds to the nearest value: 220 wide, the track is 200, so on a scale of 0 to 10 an x of 75
    // gives 0.325, then 3.25, then 3.
    return from_ + int(std::lround(fraction * (to_ - from_)));
}

void RangeSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal middle = height() / 2.0;
    painter.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(kHandleRadius, middle), QPointF(width() - kHandleRadius, middle));
    painter.setPen(QPen(kSliderAccent, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(handleAt(lower_), handleAt(upper_));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSliderAccent);
    for (const int value : {lower_, upper_})
        painter.drawEllipse(handleAt(value), kHandleRadius, kHandleRadius);
}

void RangeSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const qreal x = event->position().x();
    const qreal toLower = std::abs(x - handleAt(lower_).x());
    const qreal toUpper = std::abs(x - handleAt(upper_).x());
    // Two handles on one spot: the one the pointer can move away from.
    held_ = toLower < toUpper || (toLower == toUpper && x < handleAt(lower_).x()) ? Handle::Lower
                                                                                  : Handle::Upper;
    Q_EMIT dragStarted();
    mouseMoveEvent(event);
}

void RangeSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!held_) return;
    const int value = valueAt(event->position().x());
    if (*held_ == Handle::Lower)
        lower_ = std::min(value, upper_);
    else
        upper_ = std::max(value, lower_);
    update();
    Q_EMIT moved(lower_, upper_);
}

void RangeSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!held_ || event->button() != Qt::LeftButton) return;
    held_.reset();
    Q_EMIT dragEnded(lower_, upper_);
}

} // namespace halvoro
