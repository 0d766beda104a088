// The building settings' board requests against the simulated main board over loopback UDP:
// its clock set and read back 2 s later, the restart, and the end of support access.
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

using Outcome = BuildingSettingsService::Outcome;

// The read-back is stepped to on the test's clock.
struct ClockOnBoard : test::SettingsOnBoard {};

} // namespace

TEST_F(ClockOnBoard, TheBoardClockIsSetAndReadBackTwoSecondsLater) {
    QObject screen;
    std::vector<QDateTime> read;
    service().watchBoardTime(&screen, [&read](const QDateTime& time) { read.push_back(time); });
    const QDateTime set(QDate(2026, 3, 14), QTime(9, 5, 7));

    ASSERT_EQ(service().setBoardTime(building(), set), Outcome::accepted);
    ASSERT_TRUE(test::waitUntil([&] { return received(CommandTypes::COMM_SYS_SET_TIME) == 1; }));
    EXPECT_EQ(world.simulator->boardClock().now().date(), set.date());
    world.world->app.clock.advance(1999);
    test::runPending();
    EXPECT_EQ(received(CommandTypes::COMM_SYS_GET_TIME), 0) << "read back only after 2 s";
    world.world->app.clock.advance(1);
    ASSERT_TRUE(test::waitUntil([&] { return !read.empty(); }));
    EXPECT_EQ(received(CommandTypes::COMM_SYS_GET_TIME), 1);
    // The board's clock ran on from what it was set to while the test waited.
    EXPECT_GE(set.secsTo(read.front()), 0);
    EXPECT_LE(set.secsTo(read.front()), 10);
}

TEST_F(ClockOnBoard, ARestartReachesTheMainBoard) {
    ASSERT_TRUE(service().restartBoards(building()));
    EXPECT_TRUE(test::waitUntil([&] { return received(CommandTypes::COMM_SYS_RESTART) == 1; }));
}

// The cancellation goes to the board first; only its answer leads on to the server, whose "ok"
// ends the building's support minutes.
TEST_F(ClockOnBoard, SupportIsCancelledOnTheBoardFirst) {
    building().supportMinutes = 30;
    auto& server = world.world->app.server;
    server.waiting.clear();
    std::optional<Outcome> outcome;
    service().cancelSupport(building(), [&outcome](Outcome ended) { outcome = ended; });
    EXPECT_TRUE(server.waiting.empty()) << "the server waits for the board";
    ASSERT_TRUE(test::waitUntil([&] {
        return std::any_of(server.waiting.begin(), server.waiting.end(), [](const auto& request) {
            return request.endpoint == Urls::cancelEmployeeAccess;
        });
    }));
    EXPECT_EQ(received(CommandTypes::COMM_SYS_CANCEL_SUPPORT), 1);
    for (auto& request : server.waiting) {
        if (request.endpoint != Urls::cancelEmployeeAccess) continue;
        EXPECT_EQ(request.query,
                  (ServerGateway::Query{{"building_id", std::to_string(building().id)}}));
        request.answer(QByteArray(R"({"msg":"ok"})"));
    }
    EXPECT_EQ(outcome, Outcome::accepted);
    EXPECT_EQ(building().supportMinutes, 0);
}

} // namespace halvoro
