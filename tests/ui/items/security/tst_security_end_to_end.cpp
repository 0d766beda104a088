// An alarm panel against the simulated board on loopback UDP: armed after the board's arming
// delay and disarmed, refused while a watched zone is open, and a remote learned, listed and
// deleted.
#include "core/model/items/security/Security.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

const std::int64_t kPanelId = test::itemIdOf(ItemTypes::security);
// The channel of the fixture's presence sensor, which guards the panel's one zone.
const std::int64_t kSensorChannel = test::itemIdOf(ItemTypes::pirSensor) - 1000 + 1;

// The constructor prepares the board's state, and start() connects and fills in the panel and the
// snackbars. Both pointers are null until then, so a test calls start() first.
struct PanelOnBoard {
    explicit PanelOnBoard(Json boardState) {
        // The caller's state is completed with the panel's id, its kind and one active zone;
        // values the caller gave under these keys are overwritten.
        boardState["id"] = kPanelId;
        boardState["kind"] = "security";
        boardState["zones"] =
            Json::array({Json{{"id", test::itemIdOf(ItemTypes::pirSensor)}, {"status", 1}}});
        board.boardItems = Json::array({boardState});
    }
    // A failed ASSERT only leaves this method, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop the test too.
    void start() {
        ASSERT_NO_FATAL_FAILURE(
            board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
        panel = board.world->item<Security>(ItemTypes::security);
        snackbars = std::make_unique<CapturedSnackbars>(board.world->app.app.snackbar());
        panel->stateRequest();
        // The status is unknown until the board reports, and changes are not sent before that.
        ASSERT_TRUE(test::waitUntil([this] { return panel->status == 0; }))
            << "the board tells its state";
    }
    // Reads the simulator's own record, not the app's copy, so it shows what really arrived. A
    // missing key gives null.
    Json boardState(const char* key) const {
        return board.simulator->items().state(kPanelId)->value(key, Json());
    }

    test::SimulatedBoardWorld board;
    std::shared_ptr<Security> panel;
    std::unique_ptr<CapturedSnackbars> snackbars;
};

TEST(SecurityEndToEnd, ArmedAfterTheBoardsDelayThenDisarmed) {
    PanelOnBoard world(Json{{"enableDelay", 1}});
    ASSERT_NO_FATAL_FAILURE(world.start());
    ASSERT_EQ(world.panel->settings.enableDelay, 1);

    // Started before the request, so the measured time includes the whole delay. The 900 ms below
    // leave 100 ms of slack under the one second set.
    QElapsedTimer sinceArming;
    sinceArming.start();
    ASSERT_TRUE(world.panel->setActivation(1));
    ASSERT_TRUE(test::waitUntil([&] { return world.panel->status == 1; }));
    EXPECT_GE(sinceArming.elapsed(), 900) << "armed once the delay ran out";
    EXPECT_EQ(world.boardState("enableDelay"), 1) << "the settings went back whole";

    ASSERT_TRUE(world.panel->setActivation(0));
    ASSERT_TRUE(test::waitUntil([&] { return world.panel->status == 0; }));
    EXPECT_EQ(world.boardState("status"), 0);
}

TEST(SecurityEndToEnd, AnOpenZoneKeepsThePanelDisarmedAndMarksItsZone) {
    PanelOnBoard world(Json{{"openZones", Json::array({kSensorChannel})}});
    ASSERT_NO_FATAL_FAILURE(world.start());
    // Starting up may already have shown notices, so only the growth counts.
    const std::size_t noticesBefore = world.snackbars->shown.size();

    ASSERT_TRUE(world.panel->setActivation(1));
    // Waits for the faults, as the status is 0 from the start and would end the wait at once.
    ASSERT_TRUE(test::waitUntil([&] { return !world.panel->faults.empty(); }));
    // Faults name channels while zones name items: item 1008 would be channel 1008 - 1000 + 1 = 9.
    EXPECT_EQ(world.panel->faults, std::vector<std::int64_t>{kSensorChannel});
    ASSERT_EQ(world.panel->zones.size(), 1u);
    EXPECT_TRUE(world.panel->zones[0].fault);
    EXPECT_EQ(world.panel->status, 0);
    EXPECT_EQ(world.boardState("status"), 0);
    EXPECT_GT(world.snackbars->shown.size(), noticesBefore) << "the user is told why";
}

TEST(SecurityEndToEnd, ARemoteLearnedIsListedAndDeleted) {
    PanelOnBoard world(Json::object());
    ASSERT_NO_FATAL_FAILURE(world.start());

    world.panel->enableLearn(1);
    // The board has to be learning before the remote is sent.
    ASSERT_TRUE(test::waitUntil([&] { return world.boardState("learn") == 1; }));
    world.panel->setRemote({.name = "Car", .code = 4242, .enableKey = 1, .disableKey = 2});
    ASSERT_TRUE(test::waitUntil([&] { return world.panel->remotes.size() == 1; }));
    EXPECT_EQ(world.panel->remotes[0].name, "Car");
    EXPECT_EQ(world.panel->remotes[0].code, 4242);
    world.panel->enableLearn(0);

    world.panel->removeRemote(world.panel->remotes[0]);
    ASSERT_TRUE(test::waitUntil([&] { return world.panel->remotes.empty(); }));
    // The app's list is empty by now; this checks that the board dropped the remote too.
    EXPECT_EQ(world.boardState("remotes"), Json::array());
}

} // namespace
} // namespace halvoro
