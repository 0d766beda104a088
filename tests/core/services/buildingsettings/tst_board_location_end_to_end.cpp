// The building's location against the simulated main board over loopback UDP: stored on the
// board, confirmed, kept as the building's and told to the server; read back with the clock.
#include "SettingsOnBoard.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "core/support/ServerGateway.h"
#include "testkit/EventLoopWait.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using LocationOutcome = BuildingSettingsService::Outcome;

struct LocationOnBoard : test::SettingsOnBoard {
    // The server requests to editBuilding waiting for an answer.
    std::vector<ServerGateway::Query> edits() {
        std::vector<ServerGateway::Query> queries;
        for (const auto& request : world.world->app.server.waiting)
            if (request.endpoint == Urls::editBuilding) queries.push_back(request.query);
        return queries;
    }
};

} // namespace

TEST_F(LocationOnBoard, AConfirmedLocationIsTheBuildingsAndReachesTheServer) {
    QObject screen;
    std::vector<GeoPoint> read;
    service().watchBoardLocation(&screen, [&read](GeoPoint point) { read.push_back(point); });
    // Before any location is stored the board reports it as not valid: nothing is heard.
    service().askBoardTime(building());
    ASSERT_TRUE(test::waitUntil([&] { return received(CommandTypes::COMM_SYS_GET_TIME) == 1; }));

    world.world->app.server.waiting.clear();
    int stored = 0;
    std::optional<LocationOutcome> told;
    ASSERT_EQ(service().setBoardLocation(
                  building(), {35.6892, 51.0}, &screen, [&stored] { ++stored; },
                  [&told](LocationOutcome outcome) { told = outcome; }),
              LocationOutcome::accepted);
    ASSERT_TRUE(test::waitUntil([&] { return !edits().empty(); }));
    EXPECT_EQ(stored, 1);
    EXPECT_TRUE(building().locationValid);
    EXPECT_EQ(building().location, (GeoPoint{35.6892, 51.0}));
    // A whole number keeps one decimal place.
    EXPECT_EQ(edits().front(),
              (ServerGateway::Query{{"lat", "35.6892"},
                                    {"lng", "51.0"},
                                    {"building_id", std::to_string(building().id)}}));
    for (auto& request : world.world->app.server.waiting)
        if (request.endpoint == Urls::editBuilding) request.answer(QByteArray(R"({"msg":"ok"})"));
    EXPECT_EQ(told, LocationOutcome::accepted);
    EXPECT_TRUE(read.empty()) << "the first clock reply carried no valid location";

    service().askBoardTime(building());
    ASSERT_TRUE(test::waitUntil([&] { return !read.empty(); }));
    EXPECT_EQ(read.front(), (GeoPoint{35.6892, 51.0}));
}

// A confirmation that arrives after the screen closed keeps nothing and tells nobody.
TEST_F(LocationOnBoard, AConfirmationForAClosedScreenChangesNothing) {
    world.world->app.server.waiting.clear();
    auto screen = std::make_unique<QObject>();
    int stored = 0;
    ASSERT_EQ(service().setBoardLocation(building(), {30.0, 50.0}, screen.get(),
                                         [&stored] { ++stored; }, {}),
              LocationOutcome::accepted);
    screen.reset();
    ASSERT_TRUE(
        test::waitUntil([&] { return received(CommandTypes::COMM_SYS_SET_LOCATION) == 1; }));
    // The board's answer comes after its receipt: ask the clock and wait for that one.
    QObject waiter;
    bool clockHeard = false;
    service().watchBoardTime(&waiter, [&clockHeard](const QDateTime&) { clockHeard = true; });
    service().askBoardTime(building());
    ASSERT_TRUE(test::waitUntil([&] { return clockHeard; }));
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(building().locationValid);
    EXPECT_TRUE(edits().empty());
}

TEST_F(LocationOnBoard, OnlyTheAdministratorStoresALocation) {
    building().isAdmin = false;
    QObject screen;
    EXPECT_EQ(service().setBoardLocation(building(), {30.0, 50.0}, &screen, {}, {}),
              LocationOutcome::notAllowed);
    test::runPending();
    EXPECT_EQ(received(CommandTypes::COMM_SYS_SET_LOCATION), 0);
}

} // namespace halvoro
