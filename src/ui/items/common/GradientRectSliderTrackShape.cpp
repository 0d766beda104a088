/*
 * Paints a slider track as a rounded bar with a three-stop gradient. paint() derives the bar from
 * the track, spans the gradient over that bar and keeps a copy for lastGradient().
 */
#include "ui/items/common/GradientRectSliderTrackShape.h"

#include <QPainter>

namespace halvoro {

namespace {

const QColor kLightBlue(0x03, 0xA9, 0xF4);
const QColor kOrange(0xFF, 0x98, 0x00);

} // namespace

QRectF GradientRectSliderTrackShape::barRect(const QRectF& track, Qt::LayoutDirection direction) {
    return direction == Qt::LeftToRight ? track.adjusted(0, -1, 0, 1) : track;
}

QLinearGradient GradientRectSliderTrackShape::gradient(const QRectF& bar,
                                                       Qt::LayoutDirection direction) {
    QLinearGradient gradient(bar.left(), 0, bar.right(), 0);
    // Stop 0 is the bar's left edge in both directions, so the end colours trade places instead of
    // the coordinates.
    const bool leftToRight = direction == Qt::LeftToRight;
    gradient.setColorAt(0, leftToRight ? kLightBlue : kOrange);
    gradient.setColorAt(0.5, Qt::white);
    gradient.setColorAt(1, leftToRight ? kOrange : kLightBlue);
    return gradient;
}

void GradientRectSliderTrackShape::paint(QPainter& painter, const QRectF& track,
                                         Qt::LayoutDirection direction) {
    const QRectF bar = barRect(track, direction);
    // Half the bar's height, so both ends are semicircles: a track 4 high gives 3 left-to-right,
    // where the bar is 6 high, and 2 right-to-left.
    const qreal radius = track.height() / 2 + (direction == Qt::LeftToRight ? 1 : 0);
    lastGradient_ = gradient(bar, direction);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(*lastGradient_);
    painter.drawRoundedRect(bar, radius, radius);
    painter.restore();
}

} // namespace halvoro
