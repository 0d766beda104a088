#pragma once

#include "core/support/GeoPoint.h"
#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPointer>

#include <memory>

namespace halvoro {

class MapTileSource;
class ReportEntry;
class TiledMapView;
class Tracker;

// What a tracker's screens need besides the item: the dialogs' context and the map's tiles
// (none: the map shows its background alone).
struct TrackerScreens {
    ItemDialogContext context;
    MapTileSource* tiles = nullptr;
};

// A tracker live: its place as a pin on the street map, which follows every report, the last
// report's coordinates over its text, a refresh and the way to the report history. It asks the
// board for the tracker's state as it opens.
class TrackerDialog : public FollowsItems<BaseDialogStructure> {
    Q_OBJECT
public:
    // Where the map looks before the tracker has a place, and how close.
    static constexpr GeoPoint kDefaultCentre{31.883864, 54.368289};
    static constexpr double kOverviewZoom = 5;
    static constexpr double kTrackingZoom = 18;

    TrackerDialog(const std::shared_ptr<Tracker>& tracker, TrackerScreens screens);

    // "lat , lng", each as the shortest text that reads back as the same number.
    static QString coordinatesText(const Tracker& tracker);
    TiledMapView& map() const { return *map_; }
    // Null before the first report.
    ReportEntry* report() const { return report_; }

private:
    TrackerDialog(const std::shared_ptr<Tracker>& tracker, TrackerScreens screens, QWidget* body);
    void redraw() override;
    void itemChanged() override;
    void openHistory();

    std::shared_ptr<Tracker> tracker_;
    TrackerScreens screens_;
    QWidget* body_;
    ReportEntry* report_ = nullptr;
    TiledMapView* map_;
};

} // namespace halvoro
