#pragma once

#include <QRectF>
#include <QSizeF>

namespace halvoro {

// Where a floor's picture and its region markers go in an area: the picture fitted without
// distortion and centred, each marker's top-left corner at the region's fractions of the fitted
// picture, its side a tenth of the area's width. Taps and markers use this one frame.
struct FloorPlanLayout {
    QSizeF area;
    QSizeF image;

    double scale() const;
    QRectF imageRect() const;
    QRectF markerRect(double x, double y) const;
    // The region fractions of a point of the area (the inverse of the marker's corner).
    QPointF fractionsAt(QPointF point) const;
};

// Columns of the building page's region grid for a window `width` wide: one per 250, rounded up.
int regionGridColumns(int width);

} // namespace halvoro
