/*
 * Fits a picture into an area and converts between region fractions and points of that area.
 */
#include "ui/building/FloorPlanLayout.h"

#include <algorithm>
#include <cmath>

namespace halvoro {

double FloorPlanLayout::scale() const {
    // An image without size gives scale 0, which avoids the division and leaves an empty
    // rectangle.
    if (image.width() <= 0 || image.height() <= 0) return 0;
    return std::min(area.width() / image.width(), area.height() / image.height());
}

QRectF FloorPlanLayout::imageRect() const {
    const QSizeF fitted = image * scale();
    return QRectF(
        QPointF((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2),
        fitted);
}

// An area of 1000x600 and an image of 1200x800 give scale 0.75 and a 900x600 picture starting at x
// 50; fractions (0.5, 0.5) put the corner at (500, 300), with side 100.
QRectF FloorPlanLayout::markerRect(double x, double y) const {
    const QRectF fitted = imageRect();
    const double side = 0.1 * area.width();
    return QRectF(fitted.left() + x * fitted.width(), fitted.top() + y * fitted.height(), side,
                  side);
}

QPointF FloorPlanLayout::fractionsAt(QPointF point) const {
    const QRectF fitted = imageRect();
    if (fitted.isEmpty()) return {};
    return QPointF((point.x() - fitted.left()) / fitted.width(),
                   (point.y() - fitted.top()) / fitted.height());
}

int regionGridColumns(int width) {
    return std::max(1, int(std::ceil(width / 250.0)));
}

} // namespace halvoro
