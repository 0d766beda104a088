/*
 * Makes the pins for the live map and the route map, and the picture on the history's route
 * button. The pins are plain descriptions that `TiledMapView` draws; the picture is painted here
 * directly.
 */
#include "ui/items/tracker/TrackerMarkers.h"

#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QPainter>

namespace halvoro {
namespace {
const QColor kTrackerMarkersRedAccent(0xFF, 0x52, 0x52);
const QColor kStartGreen(0x4C, 0xAF, 0x50);
const QColor kTrackerMarkersBlue(0x21, 0x96, 0xF3);
constexpr int kIconPin = 18;
constexpr int kDashBox = 8;
} // namespace

TiledMapView::Marker trackerMarker(const GeoPoint& at) {
    // Filled by position in the order of `Marker`'s fields: point, colour, size, box, thinned. The
    // symbol keeps its default, the location pin.
    return {at, kTrackerMarkersRedAccent, 50, 80, false};
}

std::vector<TiledMapView::Marker> routeMarkers(const std::vector<GeoPoint>& points) {
    std::vector<TiledMapView::Marker> markers;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The start is tested first, so a lone point, both first and last, comes out green. Three
        // points give green, blue, red.
        const QColor colour = i == 0                   ? kStartGreen
                              : i + 1 == points.size() ? kTrackerMarkersRedAccent
                                                       : kTrackerMarkersBlue;
        // The ends always show; a pin between them only where it leaves the line in view.
        const bool end = i == 0 || i + 1 == points.size();
        markers.push_back({points[i], colour, 40, 50, !end});
    }
    return markers;
}

QPixmap routeMapIcon(const QColor& colour) {
    const int width = kIconPin * 2 + kDashBox;
    // Twice the logical size for sharp edges: 88 × 36 pixels stand for 44 × 18. The ratio is set
    // before the painter opens, so all the drawing below uses the logical units.
    QPixmap pixmap(width * 2, kIconPin * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QIcon pin = symbolIcon(Symbol::LocationPin, colour, kIconPin);
    pin.paint(&painter, QRect(0, 0, kIconPin, kIconPin));
    pin.paint(&painter, QRect(kIconPin + kDashBox, 0, kIconPin, kIconPin));
    // Dashes of 2 every 4 along the middle of an 8 × 2 box.
    painter.setPen(QPen(colour, 1.5));
    // The dashes run at height 9, from 18 to 20 and from 22 to 24, between pins that start at 0
    // and 26.
    const qreal middle = kIconPin / 2.0;
    for (qreal x = 0; x < kDashBox; x += 4)
        painter.drawLine(QPointF(kIconPin + x, middle),
                         QPointF(kIconPin + std::min<qreal>(x + 2, kDashBox), middle));
    return pixmap;
}

} // namespace halvoro
