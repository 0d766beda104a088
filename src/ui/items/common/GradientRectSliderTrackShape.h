#pragma once

#include <QLinearGradient>
#include <QRectF>

#include <optional>

class QPainter;

namespace halvoro {

// A slider track painted as one rounded bar whose colour runs from light blue at the slider's
// start to orange at its end, through white, whichever the reading direction: in Persian the
// start is at the right. The thumb's position plays no part. It keeps the gradient it last
// painted.
class GradientRectSliderTrackShape {
public:
    // Paints the bar over the whole of `track` (the track's preferred rectangle).
    void paint(QPainter& painter, const QRectF& track, Qt::LayoutDirection direction);

    // The bar painted for `track`: left-to-right it stands out 1 point above and below.
    static QRectF barRect(const QRectF& track, Qt::LayoutDirection direction);
    static QLinearGradient gradient(const QRectF& bar, Qt::LayoutDirection direction);

    const std::optional<QLinearGradient>& lastGradient() const { return lastGradient_; }

private:
    std::optional<QLinearGradient> lastGradient_;
};

} // namespace halvoro
