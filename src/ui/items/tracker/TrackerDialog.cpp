/*
 * Shows one tracker live, with a map below and the latest report's text above it. The constructor
 * places the map, draws what the tracker already knows, starts following it and then asks for its
 * full state. From then on a change reaches `itemChanged`, which redraws the report and pin and
 * recentres the map. The history dialog opened from the bar shares the same tracker and tile
 * source.
 */
#include "ui/items/tracker/TrackerDialog.h"

#include "core/model/items/common/ReadingText.h"
#include "core/model/items/tracker/Tracker.h"
#include "ui/items/tracker/ReportEntry.h"
#include "ui/items/tracker/TiledMapView.h"
#include "ui/items/tracker/TrackerDataHistoryDialog.h"
#include "ui/items/tracker/TrackerMarkers.h"
#include "ui/shell/StatusIndicators.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/TitledFrame.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QTimer>
#include <QVBoxLayout>

namespace halvoro {
namespace {
constexpr int kTerminalIcon = 24;
// The report's text takes at most this share of the window's height.
constexpr double kMostTextShare = 0.4;
} // namespace

// The body is made first because both the base and the private constructor's `body_` need the same
// widget.
TrackerDialog::TrackerDialog(const std::shared_ptr<Tracker>& tracker, TrackerScreens screens)
    : TrackerDialog(tracker, screens, new QWidget) {}

TrackerDialog::TrackerDialog(const std::shared_ptr<Tracker>& tracker, TrackerScreens screens,
                             QWidget* body)
    : FollowsItems(body,
                   titledFrame(QString::fromStdString(tracker->name()),
                               {symbolButton(Symbol::Terminal, screens.context.theme.textColor,
                                             kTerminalIcon, [this] { openHistory(); }),
                                new RefreshButton([tracker] { tracker->fullStateRequest(); },
                                                  screens.context.theme.textColor)}),
                   screens.context.theme),
      tracker_(tracker), screens_(screens), body_(body), map_(new TiledMapView(screens.tiles)) {
    auto* column = new QVBoxLayout(body_);
    column->addWidget(map_, 1);
    const auto place = tracker_->position();
    // With a known position the map starts there at zoom 18, otherwise at the default centre at
    // zoom 5.
    map_->moveTo(place.value_or(kDefaultCentre), place ? kTrackingZoom : kOverviewZoom);
    redraw();
    // Following starts before the request goes out, so a change brought by the answer finds the
    // dialog already listening.
    follow(*tracker_);
    tracker_->fullStateRequest();
}

void TrackerDialog::itemChanged() {
    // A dialog that is not visible neither redraws nor moves its map.
    if (!isVisible()) return;
    redraw();
    // After the next frame, wherever the user has panned or zoomed to.
    if (const auto position = tracker_->position())
        QTimer::singleShot(0, map_,
                           [map = map_, place = *position] { map->moveTo(place, kTrackingZoom); });
}

QString TrackerDialog::coordinatesText(const Tracker& tracker) {
    return QString::fromStdString(readingText(tracker.lat)) + QStringLiteral(" , ") +
           QString::fromStdString(readingText(tracker.lng));
}

void TrackerDialog::redraw() {
    // Without report text nothing is added, and a report already shown keeps its content.
    if (!tracker_->data.empty()) {
        const QString text = QString::fromStdString(tracker_->data);
        if (report_) {
            // The existing entry is updated in place, so it keeps its position in the layout and
            // `report()` stays the same pointer.
            report_->setContent(coordinatesText(*tracker_), text);
        } else {
            // Without a parent a height of 800 is assumed, giving the text at most 320. The limit
            // is worked out once, when the entry is made, and does not follow later resizing.
            const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
            const int windowHeight = window ? window->height() : 800;
            report_ = new ReportEntry(coordinatesText(*tracker_), text, screens_.context.theme,
                                      int(windowHeight * kMostTextShare));
            // Index 0 puts the report above the map, which was added in the constructor.
            static_cast<QVBoxLayout*>(body_->layout())->insertWidget(0, report_);
        }
    }
    const auto position = tracker_->position();
    // An empty vector takes the pin away when the tracker has no position.
    map_->setMarkers(position ? std::vector{trackerMarker(*position)}
                              : std::vector<TiledMapView::Marker>{});
}

void TrackerDialog::openHistory() {
    DialogRoute::open(this, new TrackerDataHistoryDialog(tracker_, screens_));
}

} // namespace halvoro
