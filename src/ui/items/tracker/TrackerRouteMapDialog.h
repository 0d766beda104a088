#pragma once

#include "ui/items/tracker/TrackerDialog.h"

#include <vector>

namespace halvoro {

// A fixed picture of a tracker's route: at most 50 of its points, evenly spread, joined by a
// dashed line on the street map, each with a pin (the start green, the end red) where the pins
// leave the line in view. The map fits the whole route, up to the live map's zoom; a lone point
// shows at zoom 14.
class TrackerRouteMapDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    static constexpr double kZoom = 14;
    static constexpr double kMostZoom = TrackerDialog::kTrackingZoom;

    TrackerRouteMapDialog(const std::vector<GeoPoint>& points, TrackerScreens screens);

    // The points drawn: those in range, thinned.
    static std::vector<GeoPoint> shownPoints(const std::vector<GeoPoint>& points);
    // Null when no point is left to draw.
    TiledMapView* map() const { return map_; }

private:
    TrackerRouteMapDialog(const std::vector<GeoPoint>& shown, TrackerScreens screens,
                          QWidget* body);

    TiledMapView* map_ = nullptr;
};

} // namespace halvoro
