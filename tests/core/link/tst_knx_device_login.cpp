/*
 * Checks when the application logs in to a board, on which path, and with what data. Each test
 * builds its own LinkWorld, calls the link directly and reads the recorded commands, moving the
 * clock where a wait matters. sendLogin goes out on the local path unless told to use the broker.
 * sendMQTTLogin logs the main board in at the broker and leaves a board login to follow 100 ms
 * later. The two calls have separate time limits.
 */
#include "core/link/BoardSession.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "testkit/CommandTypesPrinter.h"
#include "testkit/LinkWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

constexpr auto kLogin = CommandTypes::COMM_SYS_LOGIN;
constexpr auto MQTT_LOGIN = CommandTypes::COMM_MQTT_LOGIN;

TEST(BoardLogin, LoginCarriesTheBuildingAndTheUser) {
    test::LinkWorld world;
    world.building().isAdmin = true;
    world.link().sendLogin(world.main());
    const auto logins = world.sent.of(kLogin);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].device, &world.main());
    // The path is forced, because a login has to go out before the session counts that path as up.
    EXPECT_EQ(logins[0].forcedTo, ConnectionMode::Local);
    const Json& body = logins[0].json;
    EXPECT_EQ(body["uv"], 3);
    EXPECT_EQ(body["uid"], "HV-MAIN-1");
    EXPECT_EQ(body["id"], 1);
    EXPECT_EQ(body["isAdmin"], true);
    EXPECT_EQ(body["mobile"], "09120000001");
    EXPECT_EQ(body["buildingId"], 10);
    EXPECT_EQ(body["r"], -1);
}

TEST(BoardLogin, LocalLoginAtMostOncePerFourWholeSeconds) {
    test::LinkWorld world;
    KnxDevice& board = world.main();
    world.link().sendLogin(board);
    world.clock.advance(3500);
    // A login refused for being too early does not restart the wait. If it did, the call at 4.1 s
    // would come only 0.1 s after the one at 3.999 s and be refused too.
    world.link().sendLogin(board);
    EXPECT_EQ(world.sent.count(kLogin), 1u) << "3.5 s after the first";
    world.clock.advance(499);
    world.link().sendLogin(board);
    EXPECT_EQ(world.sent.count(kLogin), 1u) << "3.999 s is three whole seconds";
    world.clock.advance(101);
    world.link().sendLogin(board);
    EXPECT_EQ(world.sent.count(kLogin), 2u) << "4.1 s after the first";
}

TEST(BoardLogin, LoginOverTheBrokerIsNeverRateLimited) {
    test::LinkWorld world;
    world.link().sendLogin(world.main(), true);
    // Sent at the same clock time as the first, which a local login would not survive.
    world.link().sendLogin(world.main(), true);
    const auto logins = world.sent.of(kLogin);
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1].forcedTo, ConnectionMode::Internet);
}

TEST(BoardLogin, LoginIsSkippedOnAPathThatIsUp) {
    struct Case {
        const char* name;
        bool dependent, fromMqtt, network, server;
        bool sent;
    };
    // The main board's local login goes out even when that path is up, but its broker login needs
    // both paths down. For a dependent board it is the local login that an open local path stops,
    // while its broker login goes out regardless.
    const Case cases[] = {
        {"main, local, locally up", false, false, true, false, true},
        {"main, broker, locally up", false, true, true, false, false},
        {"main, broker, broker up", false, true, false, true, false},
        {"main, broker, both down", false, true, false, false, true},
        {"dependent, local, locally up", true, false, true, false, false},
        {"dependent, broker, broker up", true, true, false, true, true},
        {"dependent, local, down", true, false, false, false, true},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps the four-second limit of one login from hiding the
        // next.
        test::LinkWorld world;
        KnxDevice& board = c.dependent ? world.dependent() : world.main();
        world.session(board).setLocalUp(c.network);
        world.session(board).setBrokerUp(c.server);
        world.link().sendLogin(board, c.fromMqtt);
        EXPECT_EQ(world.sent.count(kLogin), c.sent ? 1u : 0u) << c.name;
    }
}

TEST(BoardLogin, SkippedLoginStillCountsForTheRateLimit) {
    test::LinkWorld world;
    KnxDevice& board = world.dependent();
    world.session(board).setLocalUp(true);
    world.link().sendLogin(board);
    world.session(board).setLocalUp(false);
    // The path is down now, so only the time limit can stop this login: the skipped one at the
    // same clock time has already used it up.
    world.link().sendLogin(board);
    EXPECT_EQ(world.sent.count(kLogin), 0u);
    world.clock.advance(4000);
    world.link().sendLogin(board);
    EXPECT_EQ(world.sent.count(kLogin), 1u);
}

TEST(BoardLogin, BoardWithoutBuildingOrSessionSendsNothing) {
    test::LinkWorld world;
    // Built on its own and never added to the building, so neither kind of login has a user or
    // session to draw on.
    KnxDevice lonely(5, "LONELY");
    world.link().sendLogin(lonely);
    world.link().sendMQTTLogin(lonely);
    // Goes past the 100 ms after which a delayed board login would appear.
    world.clock.advance(200);
    EXPECT_TRUE(world.sent.all.empty());
}

TEST(BoardLogin, BrokerLoginOfTheMainBoardAtMostOncePerThreeSeconds) {
    test::LinkWorld world;
    KnxDevice& board = world.main();
    board.dv = 6;
    world.link().sendMQTTLogin(board);
    const auto logins = world.sent.of(MQTT_LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].forcedTo, ConnectionMode::Internet);
    EXPECT_EQ(logins[0].json["dv"], 6);
    EXPECT_EQ(logins[0].json["id"], 1);
    EXPECT_EQ(logins[0].json["uv"], 3);
    world.clock.advance(2999);
    world.link().sendMQTTLogin(board);
    EXPECT_EQ(world.sent.count(MQTT_LOGIN), 1u);
    // Sent at 2,999 ms, where the ordinary call was just refused.
    world.link().sendMQTTLogin(board, true);
    EXPECT_EQ(world.sent.count(MQTT_LOGIN), 2u) << "ignoreTime";
    // Now 3,000 ms after the forced login; the limit is met at exactly that distance.
    world.clock.advance(3000);
    world.link().sendMQTTLogin(board);
    EXPECT_EQ(world.sent.count(MQTT_LOGIN), 3u);
}

TEST(BoardLogin, BrokerLoginFollowsWithABoardLoginOverTheBroker) {
    struct Case {
        const char* name;
        bool dependent, network;
        std::size_t mqttLogins, boardLogins;
    };
    // Only the main board logs in at the broker itself. A dependent board skips that step but
    // still gets the board login, unless it is already reached locally.
    const Case cases[] = {
        {"main board", false, false, 1, 1},
        {"dependent board", true, false, 0, 1},
        {"dependent board reached locally", true, true, 0, 0},
    };
    for (const Case& c : cases) {
        test::LinkWorld world;
        KnxDevice& board = c.dependent ? world.dependent() : world.main();
        world.session(board).setLocalUp(c.network);
        world.link().sendMQTTLogin(board);
        EXPECT_EQ(world.sent.count(kLogin), 0u) << c.name << ": not before 100 ms";
        world.clock.advance(100);
        EXPECT_EQ(world.sent.count(MQTT_LOGIN), c.mqttLogins) << c.name;
        const auto logins = world.sent.of(kLogin);
        ASSERT_EQ(logins.size(), c.boardLogins) << c.name;
        for (const auto& login : logins)
            EXPECT_EQ(login.forcedTo, ConnectionMode::Internet) << c.name;
    }
}

TEST(BoardLogin, DelayedLoginOfADroppedBoardIsDropped) {
    test::LinkWorld world;
    world.link().sendMQTTLogin(world.main());
    // Removes the broker login that went out at once, so that whatever is recorded later can only
    // come from the delayed task.
    world.sent.clear();
    world.building().devices.clear(); // the user record was replaced
    world.clock.advance(100);
    EXPECT_TRUE(world.sent.all.empty());
}

} // namespace
