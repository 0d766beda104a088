/*
 * Draws a tracker's route once, from the points given at opening. The points are filtered and
 * thinned first, since the frame's size already depends on whether any remain; the private
 * constructor then shows either a hint or the map. Pins, line and fit all use that same reduced
 * list.
 */
#include "ui/items/tracker/TrackerRouteMapDialog.h"

#include "core/model/items/tracker/TrackerReport.h"
#include "ui/items/tracker/TiledMapView.h"
#include "ui/items/tracker/TrackerMarkers.h"
#include "ui/toolkit/controls/EmptyListHint.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

BaseDialogStructure::Options routeMapFrame(bool empty) {
    BaseDialogStructure::Options options;
    options.title = QStringLiteral("مسیر روی نقشه");
    // With nothing to draw, the sizes keep the options' defaults, as the body holds only a hint.
    if (!empty) {
        options.portraitSize = QSizeF(400, 600);
        options.landscapeSize = QSizeF(600, 500);
    }
    return options;
}

// The plain average of each coordinate: latitudes 10 and 20 give 15. It divides by the count, so
// the list must not be empty; the constructor returns before calling it otherwise.
GeoPoint meanOf(const std::vector<GeoPoint>& points) {
    GeoPoint sum;
    for (const GeoPoint& point : points) {
        sum.latitude += point.latitude;
        sum.longitude += point.longitude;
    }
    return {sum.latitude / double(points.size()), sum.longitude / double(points.size())};
}

} // namespace

std::vector<GeoPoint> TrackerRouteMapDialog::shownPoints(const std::vector<GeoPoint>& points) {
    std::vector<GeoPoint> valid;
    // Filtering comes before thinning, so points out of range take up none of the places the limit
    // allows.
    std::copy_if(points.begin(), points.end(), std::back_inserter(valid), trackerReport::inRange);
    return trackerReport::limitPoints(valid);
}

TrackerRouteMapDialog::TrackerRouteMapDialog(const std::vector<GeoPoint>& points,
                                             TrackerScreens screens)
    : TrackerRouteMapDialog(shownPoints(points), screens, new QWidget) {}

TrackerRouteMapDialog::TrackerRouteMapDialog(const std::vector<GeoPoint>& shown,
                                             TrackerScreens screens, QWidget* body)
    : BaseDialogStructure(body, routeMapFrame(shown.empty()), screens.context.theme) {
    auto* column = new QVBoxLayout(body);
    if (shown.empty()) {
        auto* hint = emptyListHint(QStringLiteral("نقاط مسیر یافت نشد"), screens.context.theme);
        hint->setAlignment(Qt::AlignCenter);
        column->addWidget(hint);
        return;
    }
    map_ = new TiledMapView(screens.tiles);
    // This view stays for a lone point. With two or more, `fitTo` below chooses the zoom instead,
    // up to 18.
    map_->moveTo(meanOf(shown), kZoom);
    map_->setMarkers(routeMarkers(shown));
    if (shown.size() > 1) {
        map_->setRoute(shown);
        // At one fixed zoom a short route is a heap of pins and a long one runs off the map.
        map_->fitTo(shown, meanOf(shown), kMostZoom);
    }
    column->addWidget(map_);
}

} // namespace halvoro
