#pragma once

#include "ui/items/tracker/TiledMapView.h"

#include <QPixmap>

#include <vector>

namespace halvoro {

// The live tracker's pin: red, 50 in an 80 box.
TiledMapView::Marker trackerMarker(const GeoPoint& at);
// A route's pins, 40 in 50 boxes: the first green, the last red, the others blue and thinned;
// a lone point green.
std::vector<TiledMapView::Marker> routeMarkers(const std::vector<GeoPoint>& points);
// The route button's picture: a pin, a short dashed line and a second pin, in `colour`.
QPixmap routeMapIcon(const QColor& colour);

} // namespace halvoro
