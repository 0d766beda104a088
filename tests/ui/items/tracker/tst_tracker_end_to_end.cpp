// A tracker against the simulated board on loopback UDP: the board's car drives round its block
// and reports each place; the tile's tap opens the live map, which follows it, and the history
// keeps every report.
#include "../ItemScreens.h"
#include "../RegionTile.h"
#include "BoardSimulator.h"
#include "core/model/items/tracker/Tracker.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/tracker/TiledMapView.h"
#include "ui/items/tracker/TrackerDialog.h"
#include "ui/items/tracker/TrackerView.h"

#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

constexpr int kStepMs = 200;

TEST(TrackerEndToEnd, TheLiveMapFollowsTheBoardsReportsAsTheCarDrives) {
    test::SimulatedBoardWorld board;
    const std::int64_t trackerId = test::itemIdOf(ItemTypes::tracker);
    board.boardItems = Json::array({Json{{"id", trackerId},
                                         {"kind", "tracker"},
                                         {"lat", 35.7},
                                         {"lng", 51.4},
                                         {"stepMs", kStepMs}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    const auto tracker = board.world->item<Tracker>(ItemTypes::tracker);
    test::ItemInRegion region(board, tracker);
    ASSERT_NE(region.tile, nullptr);
    ASSERT_NE(qobject_cast<TrackerView*>(region.tile->view()), nullptr) << "its own tile";

    QTest::mouseClick(region.tile, Qt::LeftButton);
    TrackerDialog* dialog = nullptr;
    test::waitUntil([&dialog] { return (dialog = test::shownWidget<TrackerDialog>()) != nullptr; });
    ASSERT_NE(dialog, nullptr) << "a tap opens the live map";
    // The dialog's own state request is answered with the board's last report.
    ASSERT_TRUE(test::waitUntil([&] { return tracker->position().has_value(); }));
    EXPECT_NEAR(tracker->lat, 35.7, 0.01);
    EXPECT_NEAR(tracker->lng, 51.4, 0.01);
    const std::size_t reports = tracker->dataHistory.size();
    const GeoPoint first = *tracker->position();
    ASSERT_TRUE(test::waitUntil([&] {
        return tracker->dataHistory.size() > reports + 3 && tracker->position() != first;
    })) << "the car moves and says so";
    EXPECT_TRUE(test::waitUntil([&] {
        return dialog->map().centre() == *tracker->position() && dialog->map().zoom() == 18;
    })) << "the map follows";
}

} // namespace
} // namespace halvoro
