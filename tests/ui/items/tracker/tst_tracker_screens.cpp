// A tracker's tile, its live map, its report history and its route: what they show of the
// tracker's reports, and what they ask of the board.
#include "TrackerMapWorld.h"
#include "core/model/items/tracker/TrackerReport.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/tracker/ReportEntry.h"
#include "ui/items/tracker/TiledMapView.h"
#include "ui/items/tracker/TrackerDataHistoryDialog.h"
#include "ui/items/tracker/TrackerPresenter.h"
#include "ui/items/tracker/TrackerRouteMapDialog.h"
#include "ui/items/tracker/TrackerView.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineF>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoro {
namespace {

using test::TrackerWorld;

// Delivers a report the way an update from the board does: `data` is the JSON text of the report
// alone, and is wrapped here under the "data" key that onUpdateItem reads.
void report(Tracker& tracker, const char* data) {
    tracker.onUpdateItem(Json{{"data", parseJson(data)}});
}

TEST(TrackerTile, TapOpensTheLiveMapWhichAsksTheBoardForTheTracker) {
    TrackerWorld world;
    const auto presenter = makeTrackerPresenter(world.screens());
    // The long press goes first, while no packet has been sent, so the empty list can only speak
    // for it.
    presenter->onLongClick(world.tracker(), &world.over.window);
    EXPECT_TRUE(world.packets().empty()) << "a long press does nothing";
    presenter->onClick(world.tracker(), &world.over.window);
    ASSERT_TRUE(test::waitUntil([] { return test::shownWidget<TrackerDialog>() != nullptr; }));
    const auto sent = world.packets();
    ASSERT_EQ(sent.size(), 1u);
    // The default of -1 turns a packet without "com" into a failed comparison instead of an
    // exception.
    EXPECT_EQ(sent[0].value("com", -1), 7) << "a full-state request";
    EXPECT_FALSE(TrackerView::sleeps(*world.tracker()));
    // The flag comes as text here and as a number in the screenshots; the text "1" must count as
    // asleep too.
    report(*world.tracker(), R"({"sleep": "1"})");
    EXPECT_TRUE(TrackerView::sleeps(*world.tracker()));
}

TEST(TrackerDialog, TheMapWaitsForAPlaceThenFollowsEveryReport) {
    TrackerWorld world;
    const auto tracker = world.tracker();
    auto* dialog = world.open(new TrackerDialog(tracker, world.screens()));
    TiledMapView& map = dialog->map();
    EXPECT_EQ(dialog->report(), nullptr) << "no report, no report row";
    // With no place known the map rests on its default centre, zoomed far out and without a pin.
    EXPECT_EQ(map.centre(), TrackerDialog::kDefaultCentre);
    EXPECT_EQ(map.zoom(), 5);
    EXPECT_TRUE(map.markers().empty());

    // A report at (0, 0) is still a report: it gets its row and title, but no pin, and the map
    // keeps its zoom of 5.
    report(*tracker, R"({"lat": 0, "lng": 0, "srl": 1})");
    test::runPending();
    ASSERT_NE(dialog->report(), nullptr);
    EXPECT_EQ(dialog->report()->title(), "0.0 , 0.0");
    EXPECT_TRUE(map.markers().empty()) << "(0, 0) is no place";
    EXPECT_EQ(map.zoom(), 5) << "nor does it move the map";

    // One coordinate is a number and the other is text; both must be read, and the title shows
    // them alike.
    report(*tracker, R"({"lat": 35.7006, "lng": "51.3912", "srl": 2})");
    // The zoom is waited for because the map need not have moved by the time the report returns;
    // going from 5 to 18 shows it has found the place.
    EXPECT_TRUE(test::waitUntil([&] { return map.zoom() == 18; }));
    EXPECT_EQ(map.centre(), (GeoPoint{35.7006, 51.3912}));
    ASSERT_EQ(map.markers().size(), 1u);
    EXPECT_EQ(map.markers()[0].at, (GeoPoint{35.7006, 51.3912}));
    EXPECT_EQ(dialog->report()->title(), "35.7006 , 51.3912");
    EXPECT_EQ(dialog->report()->text().toStdString(), tracker->data);

    // The user looks elsewhere; the next report brings the map back.
    map.moveTo({30, 50}, 9);
    // From zoom 9 at another place, a report even without a serial takes the map back to zoom 18
    // at the new place.
    report(*tracker, R"({"lat": 35.701, "lng": 51.392})");
    EXPECT_TRUE(test::waitUntil([&] { return map.zoom() == 18; }));
    EXPECT_EQ(map.centre(), (GeoPoint{35.701, 51.392}));
}

TEST(TrackerDataHistoryDialog, ListsReportsNewestFirstOffersTheRouteAndClears) {
    TrackerWorld world;
    const auto tracker = world.tracker();
    auto* dialog = world.open(new TrackerDataHistoryDialog(tracker, world.screens()));
    EXPECT_FALSE(test::widgetsShowing(dialog, QStringLiteral("دیتایی ذخیره نشده")).isEmpty());
    EXPECT_FALSE(dialog->routeButton()->isVisible());

    // The dialog is already open, so the entry has to be added by the report itself; nothing
    // reopens or refreshes the list.
    report(*tracker, R"({"srl": 41, "lat": 35.70, "lng": 51.39})");
    ASSERT_EQ(dialog->entries().size(), 1);
    EXPECT_FALSE(dialog->routeButton()->isVisible()) << "one place is no route";
    // The longer key names must be understood as well, and since this report has no "srl", its
    // title starts with a dash.
    report(*tracker, R"({"latitude": 35.71, "longitude": 51.40, "speed": 30})");
    const auto entries = dialog->entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(dialog->routeButton()->isVisible());
    // The tracker keeps its history oldest first and the dialog lists it newest first, so index 1
    // of the times belongs to entry 0, and entry 1 below to dataHistory[0].
    const QString time =
        QLocale::c().toString(tracker->dataHistoryTimes[1], QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    EXPECT_EQ(entries[0]->title(), QStringLiteral("- · ") + time) << "newest first, no serial";
    EXPECT_TRUE(entries[1]->title().startsWith(QStringLiteral("41 · ")));
    EXPECT_EQ(entries[1]->text().toStdString(),
              trackerReport::indentedText(tracker->dataHistory[0]));
    // Without a time the title is the labelled serial alone, and a serial that is not a number is
    // shown as it came.
    EXPECT_EQ(TrackerDataHistoryDialog::entryTitle(parseJson(R"({"srl": "A7"})"), std::nullopt),
              "srl: A7");

    QTest::mouseClick(static_cast<QAbstractButton*>(dialog->routeButton()), Qt::LeftButton);
    TrackerRouteMapDialog* route = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&route] { return (route = test::shownWidget<TrackerRouteMapDialog>()) != nullptr; }));
    ASSERT_NE(route->map(), nullptr);
    // The route runs in the order the places were reported, the reverse of the list, and takes in
    // both spellings of the coordinates.
    EXPECT_EQ(route->map()->route(), (std::vector<GeoPoint>{{35.70, 51.39}, {35.71, 51.40}}));
    route->close();

    // Cleared on the tracker and not through the dialog: the open list must drop its two old
    // entries, leaving just the one reported next.
    tracker->clearDataHistory();
    tracker->onUpdateItem(Json{{"data", Json{{"srl", 1}}}});
    ASSERT_EQ(dialog->entries().size(), 1);
    QTest::mouseClick(dialog->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(tracker->dataHistory.empty());
    EXPECT_TRUE(dialog->entries().isEmpty());
    // The entries go at once, but the notice may need a turn of the event loop, so it is waited
    // for.
    EXPECT_TRUE(test::waitUntil([dialog] {
        return !test::widgetsShowing(dialog, QStringLiteral("دیتایی ذخیره نشده")).isEmpty();
    })) << "a list cleared while shown says it is empty";
}

TEST(TrackerDataHistoryDialog, ALongHistoryIsMadeAsItIsScrolled) {
    TrackerWorld world;
    const auto tracker = world.tracker();
    // Serials run from 0 to 199, so the newest entry, first in the list, is 199.
    for (int i = 0; i < 200; ++i)
        tracker->onUpdateItem(Json{{"data", Json{{"srl", i}}}});
    auto* dialog = world.open(new TrackerDataHistoryDialog(tracker, world.screens()));
    // Only the first page of entries is made on opening; the rest wait for the scroll bar.
    ASSERT_EQ(dialog->entries().size(), TrackerDataHistoryDialog::kEntriesPerPage);
    EXPECT_TRUE(dialog->entries()[0]->title().startsWith(QStringLiteral("199 · ")));
    auto* scroll = dialog->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The scroll area must be laid out first: until then its bar may have no range, and setting it
    // to its maximum would move nothing and load nothing.
    test::runPending();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // Reaching the bottom adds one more page, not the whole remainder, and does so before setValue
    // returns.
    EXPECT_EQ(dialog->entries().size(), 2 * TrackerDataHistoryDialog::kEntriesPerPage);
}

// Every route point lies in `map`'s view, at least half a pin's box inside its edges.
bool showsAll(const TiledMapView& map, const std::vector<GeoPoint>& points) {
    const QRectF inside = QRectF(map.rect()).adjusted(25, 25, -25, -25);
    // The width is checked first because QRectF::contains also accepts rectangles of negative
    // size: a map of no size, shrunk by 25 on each side, would still hold points near its corner.
    // An empty list of points counts as shown.
    return map.width() > 0 && std::all_of(points.begin(), points.end(), [&](const GeoPoint& p) {
               return inside.contains(map.pointOf(p));
           });
}

TEST(TrackerRouteMapDialog, ALongRouteShowsFiftyPinsFromGreenToRed) {
    TrackerWorld world;
    std::vector<GeoPoint> points;
    for (int i = 0; i < 120; ++i)
        points.push_back({35.70 + i * 0.0001, 51.39 + i * 0.0002});
    // It sits between valid points, so dropping it must leave the others in order: 121 go in, 120
    // are usable and 50 are shown.
    points.insert(points.begin() + 5, GeoPoint{95, 10}); // out of range: dropped
    auto* dialog = world.open(new TrackerRouteMapDialog(points, world.screens()));
    ASSERT_NE(dialog->map(), nullptr);
    const auto& markers = dialog->map()->markers();
    ASSERT_EQ(markers.size(), 50u);
    // Thinning to 50 keeps both ends exactly, so the route starts and finishes where the tracker
    // did.
    EXPECT_EQ(markers.front().at, points.front());
    EXPECT_EQ(markers.back().at, points.back());
    EXPECT_EQ(markers.front().colour, QColor(0x4C, 0xAF, 0x50));
    EXPECT_EQ(markers.back().colour, QColor(0xFF, 0x52, 0x52));
    // Pins between the green start and the red end are blue.
    EXPECT_EQ(markers[1].colour, QColor(0x21, 0x96, 0xF3));
    // The line is drawn through the same thinned points as the pins, not through all 120.
    EXPECT_EQ(dialog->map()->route().size(), 50u);
    // The centre is halfway along the route: the last point is 119 * 0.0001 = 0.0119 degrees north
    // of the first, so the middle is near 35.70595.
    EXPECT_NEAR(dialog->map()->centre().latitude, 35.70 + 119 * 0.0001 / 2, 1e-3);

    // One point has no extent to fit, so the map takes a set zoom of 14 and draws a pin without a
    // line.
    auto* single = world.open(new TrackerRouteMapDialog({{35.7, 51.4}}, world.screens()));
    ASSERT_NE(single->map(), nullptr);
    EXPECT_TRUE(single->map()->route().empty());
    ASSERT_EQ(single->map()->markers().size(), 1u);
    EXPECT_EQ(single->map()->markers()[0].colour, QColor(0x4C, 0xAF, 0x50))
        << "a lone point is green";
    EXPECT_EQ(single->map()->centre(), (GeoPoint{35.7, 51.4}));
    EXPECT_EQ(single->map()->zoom(), 14);

    // Latitude 91 is out of range, so no point is left; the dialog then makes no map at all and
    // shows a notice, and map() is null.
    auto* none = world.open(new TrackerRouteMapDialog({{91, 0}}, world.screens()));
    EXPECT_EQ(none->map(), nullptr);
    EXPECT_FALSE(test::widgetsShowing(none, QStringLiteral("نقاط مسیر یافت نشد")).isEmpty());
}

// The map fits the route, however long: the whole of it in view, as near as the live map goes
// and no nearer; between the green start and the red end only the pins that leave the dashed
// line in view, two of their boxes apart.
TEST(TrackerRouteMapDialog, TheMapFitsTheRouteAndThinsItsPinsSoTheLineShows) {
    TrackerWorld world;
    // Makes `count` places on a straight line, each `step` degrees further north and twice that
    // further east. line(60, 0.03) spans 59 * 0.03 = 1.77 degrees of latitude and 3.54 of
    // longitude.
    const auto line = [](int count, double step) {
        std::vector<GeoPoint> points;
        for (int i = 0; i < count; ++i)
            points.push_back({35.70 + i * step, 51.39 + i * 2 * step});
        return points;
    };
    const struct {
        const char* what;
        std::vector<GeoPoint> points;
        // The fitted zoom depends on the size the map gets, so each case allows a range. The short
        // walk allows only 18: its fit is held at that limit.
        double lowest, highest;
    } cases[] = {
        {"a walk of 30 m", line(40, 0.000005), 18, 18},
        {"a drive of 2 km", line(120, 0.0001), 14.5, 17},
        {"a journey of 300 km", line(60, 0.03), 5, 9},
        {"two places", {{35.70, 51.39}, {35.71, 51.40}}, 14.5, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* dialog = world.open(new TrackerRouteMapDialog(c.points, world.screens()));
        TiledMapView* map = dialog->map();
        ASSERT_NE(map, nullptr);
        // The dialog shows at most 50 points, so the checks use the same thinned list: the 120 of
        // the drive become 50, while the 40 of the walk stay within the limit.
        const auto shown = TrackerRouteMapDialog::shownPoints(c.points);
        // The fit depends on the map's size, which is known only once the dialog is laid out, so
        // it is waited for and not read at once.
        ASSERT_TRUE(test::waitUntil([&] { return showsAll(*map, shown); }))
            << "zoom " << map->zoom() << " in " << map->width() << "x" << map->height();
        EXPECT_GE(map->zoom(), c.lowest);
        EXPECT_LE(map->zoom(), c.highest);
        // These are the pins drawn at the present zoom; markers() holds the others too.
        const auto pins = map->shownMarkers();
        ASSERT_GE(pins.size(), 2u);
        const auto drawn = [&pins](const GeoPoint& at) {
            return std::any_of(pins.begin(), pins.end(),
                               [&at](const TiledMapView::Marker& pin) { return pin.at == at; });
        };
        EXPECT_TRUE(drawn(shown.front()) && drawn(shown.back())) << "the ends always show";
        // Long routes must lose at least one pin: with 50 points, at most 49 are drawn. With two
        // places nothing can be left out, so the bound is raised to 3 and both ends pass.
        EXPECT_LT(pins.size(), std::max<std::size_t>(shown.size(), 3)) << "crowded pins left out";
        for (std::size_t i = 0; i < pins.size(); ++i)
            for (std::size_t j = i + 1; j < pins.size(); ++j) {
                // A pair where neither pin may be left out is skipped: the start and the end are
                // both drawn however close they lie.
                if (!pins[i].thinned && !pins[j].thinned) continue;
                // Measured in pixels on the screen, not in degrees: a pin's box is 50 wide, so a
                // pin that could have been left out must be at least 100 from every other.
                EXPECT_GE(QLineF(map->pointOf(pins[i].at), map->pointOf(pins[j].at)).length(),
                          2 * 50)
                    << "pins " << i << " and " << j;
            }
    }
}

// Waits until the map under `shown` has drawn every tile it shows.
void expectStreets(QWidget* shown) {
    auto* map = shown->findChild<TiledMapView*>();
    // A failed ASSERT returns only from this helper; the calling check goes on.
    ASSERT_NE(map, nullptr);
    // Tiles arrive through the event loop while the wait runs, and each try paints again so that
    // the count reflects those that have come.
    EXPECT_TRUE(test::waitUntil([map] {
        map->repaint();
        return map->missingTiles() == 0;
    })) << "the streets are drawn; missing "
        << map->missingTiles() << " at zoom " << map->zoom() << " size " << map->width() << "x"
        << map->height();
}

TEST(TrackerScreens, Screenshots) {
    test::TileServer server;
    TrackerWorld world;
    const auto tracker = world.tracker();
    for (const char* state : {"awake", "asleep"}) {
        // The state is compared as a std::string, since comparing two char pointers would compare
        // addresses and not text.
        report(*tracker, state == std::string("awake") ? R"({"sleep": 0, "speed": 42})"
                                                       : R"({"sleep": 1, "speed": 0})");
        test::ScreenshotGallery::shoot(
            QStringLiteral("tracker-tile-%1").arg(state), {120, 120},
            [&tracker](const AppLocalizations&) { return new TrackerView(*tracker); });
    }
    // As a tracker that has not reported since the application started.
    tracker->clearDataHistory();
    // The last report is held apart from the history, so both are cleared; otherwise the dialog
    // would open with a report row. The two reports above gave no coordinates, so there is no
    // place to forget.
    tracker->data.clear();
    test::ScreenshotGallery::shootDialog(
        QStringLiteral("tracker-dialog-no-place"), {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            // Set before the dialog is built, because the screens are handed over as it is made.
            world.language = texts.language();
            DialogRoute::open(window,
                              new TrackerDialog(world.tracker(), world.screens(&server.tiles)));
        },
        [](QWidget* shown, const AppLocalizations&) {
            expectStreets(shown);
            EXPECT_TRUE(shown->findChildren<ReportEntry*>().isEmpty());
        });

    // Lays the places out as three northward runs of ten, each 0.006 degrees east of the last. The
    // final one, i = 29, has serial 129 at latitude 35.7006 + 9 * 0.002 = 35.7186 and longitude
    // 51.3912 + 2 * 0.006 = 51.4032. The formatted text lives only until the call to report ends,
    // which is long enough as it is parsed there.
    for (int i = 0; i < 30; ++i)
        report(*tracker,
               QStringLiteral(R"({"srl": %1, "lat": %2, "lng": %3, "speed": %4, "sleep": 0})")
                   .arg(100 + i)
                   .arg(35.7006 + (i % 10) * 0.002, 0, 'f', 6)
                   .arg(51.3912 + (i / 10) * 0.006, 0, 'f', 6)
                   .arg(20 + i)
                   .toUtf8()
                   .constData());
    test::ScreenshotGallery::shootDialog(
        QStringLiteral("tracker-dialog"), {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            auto* dialog = new TrackerDialog(world.tracker(), world.screens(&server.tiles));
            DialogRoute::open(window, dialog);
            // The report row exists only because reports were sent above; with none, report() is
            // null, as in the shot before.
            dialog->report()->setOpened(true);
        },
        [&tracker](QWidget* shown, const AppLocalizations&) {
            expectStreets(shown);
            test::expectShows(shown, TrackerDialog::coordinatesText(*tracker));
        });
    test::ScreenshotGallery::shootDialog(
        QStringLiteral("tracker-history"), {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            auto* dialog = new TrackerDataHistoryDialog(world.tracker(), world.screens());
            DialogRoute::open(window, dialog);
            // Opens the second newest entry, serial 128, so the shot shows an open entry between
            // closed ones.
            dialog->entries()[1]->setOpened(true);
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, QStringLiteral("تاریخچه دیتا"));
            // The newest of the 30 reports has serial 129, so it must be on the first page.
            test::expectShows(shown, QStringLiteral("129 · "));
        });
    test::ScreenshotGallery::shootDialog(
        QStringLiteral("tracker-route"), {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            // The points come from the tracker's own history, which was cleared before the 30
            // placed reports, so the sleep reports are not in it.
            DialogRoute::open(window, new TrackerRouteMapDialog(trackerReport::extractRoutePoints(
                                                                    world.tracker()->dataHistory),
                                                                world.screens(&server.tiles)));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            expectStreets(shown);
            test::expectHeader(shown, texts, QStringLiteral("مسیر روی نقشه"));
            // The whole route, its line between fewer pins than points.
            const TiledMapView* map = shown->findChild<TiledMapView*>();
            EXPECT_TRUE(showsAll(*map, map->route()));
            // Pins left out for lack of room stay in markers(), so fewer drawn than held means the
            // line has space to show.
            EXPECT_LT(map->shownMarkers().size(), map->markers().size());
        });
    // Comes last, since the history and route shots above need the reports this removes.
    tracker->clearDataHistory();
    test::ScreenshotGallery::shootDialog(
        QStringLiteral("tracker-history-empty"), {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            DialogRoute::open(window,
                              new TrackerDataHistoryDialog(world.tracker(), world.screens()));
        },
        [](QWidget* shown, const AppLocalizations&) {
            test::expectShows(shown, QStringLiteral("دیتایی ذخیره نشده"));
        });
}

} // namespace
} // namespace halvoro
