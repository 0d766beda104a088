#include "core/link/KnxDeviceWatchdog.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/board/KnxDeviceController.h"
#include "testkit/CommandTypesPrinter.h"
#include "testkit/LinkWorld.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

void tick(test::LinkWorld& world, KnxDevice& board, int times) {
    for (int i = 0; i < times; ++i)
        world.app().watchdog.timerDisconnectTick(board);
}

TEST(BoardWatchdog, ConnectionModeFollowsBlockedThenLocalThenInternet) {
    struct Case {
        bool blocked, network, server;
        ConnectionMode expected;
    };
    const Case cases[] = {
        {true, true, true, ConnectionMode::Blocked},
        {false, true, true, ConnectionMode::Local},
        {false, false, true, ConnectionMode::Internet},
        {false, false, false, ConnectionMode::NotConnected},
    };
    test::TestApp app;
    for (const Case& c : cases) {
        KnxDevice board(1, "B1");
        board.context = &app.context();
        int notified = 0;
        const auto connection = QObject::connect(
            &app.app.boardStatus, &KnxDeviceController::changed, [&notified] { ++notified; });
        board.setNetworkConnected(c.network);
        board.setServerConnected(c.server);
        board.setUserBlocked(c.blocked);
        QObject::disconnect(connection);
        EXPECT_EQ(board.connectionMode, c.expected);
        EXPECT_EQ(notified, 3) << "every recomputation is announced, changed or not";
    }
}

TEST(BoardWatchdog, LocalLinkSurvivesFourSilentTicksAndFallsAtTheFifth) {
    for (const bool server : {false, true}) {
        test::LinkWorld world;
        KnxDevice& board = world.main();
        board.setServerConnected(server);
        board.setNetworkConnected(true);
        tick(world, board, 4);
        EXPECT_EQ(board.connectionMode, ConnectionMode::Local);
        tick(world, board, 1);
        EXPECT_FALSE(board.networkConnected);
        EXPECT_EQ(board.connectionMode,
                  server ? ConnectionMode::Internet : ConnectionMode::NotConnected);
    }
}

TEST(BoardWatchdog, BrokerSilenceExtendsOnceAtTickEightAndDropsAfterTwelve) {
    struct Case {
        const char* name;
        std::int64_t boardId;
        int extends;
        bool dropped;
    };
    const Case cases[] = {
        {"main board", 100, 1, true},
        {"dependent IP board", 102, 0, false},
    };
    for (const Case& c : cases) {
        test::LinkWorld world;
        KnxDevice& board = c.boardId == 100 ? world.main() : world.dependent();
        board.setServerConnected(true);
        tick(world, board, 7);
        EXPECT_EQ(world.sent.count(CommandTypes::COMM_MQTT_EXTEND_CONNECTION), 0u) << c.name;
        tick(world, board, 1);
        tick(world, board, 4);
        EXPECT_TRUE(board.serverConnected) << c.name << ": still up after 12 ticks";
        tick(world, board, 1);
        EXPECT_EQ(board.serverConnected, !c.dropped) << c.name;
        int notified = 0;
        const auto connection = QObject::connect(
            &world.app().boardStatus, &KnxDeviceController::changed, [&notified] { ++notified; });
        tick(world, board, 12);
        QObject::disconnect(connection);
        EXPECT_EQ(notified, c.dropped ? 12 : 0) << c.name << ": lowered again every tick";
        const auto extends = world.sent.of(CommandTypes::COMM_MQTT_EXTEND_CONNECTION);
        ASSERT_EQ(int(extends.size()), c.extends) << c.name;
        for (const auto& sent : extends)
            EXPECT_EQ(sent.forcedTo, ConnectionMode::Internet);
        EXPECT_EQ(board.serverSilentTicks, 21) << "the counter stops at 21";
        EXPECT_EQ(board.localSilentTicks, 21);
    }
}

TEST(BoardWatchdog, StepsEveryBoardOfTheSessionEveryFiveSecondsUntilStopped) {
    test::LinkWorld world;
    KnxDeviceWatchdog& watchdog = world.app().watchdog;
    const auto silence = [&world] {
        std::vector<int> ticks;
        for (const auto& board : world.building().devices)
            ticks.push_back(board->localSilentTicks);
        return ticks;
    };
    watchdog.timerDisconnectStart();
    world.clock.advance(KnxDeviceWatchdog::periodMs - 1);
    EXPECT_EQ(silence(), std::vector<int>({0, 0, 0}));
    world.clock.advance(1);
    EXPECT_EQ(silence(), std::vector<int>({1, 0, 1})) << "the board that is no IP product mirrors";
    world.clock.advance(2 * KnxDeviceWatchdog::periodMs);
    EXPECT_EQ(silence(), std::vector<int>({3, 0, 3}));
    watchdog.timerDisconnectStop();
    world.clock.advance(10 * KnxDeviceWatchdog::periodMs);
    EXPECT_EQ(silence(), std::vector<int>({3, 0, 3}));
    EXPECT_EQ(world.clock.pendingTasks(), 0u);
    watchdog.timerDisconnectStart();
    watchdog.timerDisconnectStart();
    world.clock.advance(KnxDeviceWatchdog::periodMs);
    EXPECT_EQ(silence(), std::vector<int>({4, 0, 4})) << "a restart does not run twice";
}

TEST(BoardWatchdog, NoExtendWhileTheLocalLinkIsUp) {
    test::LinkWorld world;
    KnxDevice& board = world.main();
    board.setNetworkConnected(true);
    for (int i = 0; i < 10; ++i) {
        board.localSilentTicks = 0; // the board keeps pinging locally
        world.app().watchdog.timerDisconnectTick(board);
    }
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_MQTT_EXTEND_CONNECTION), 0u);
}

TEST(BoardWatchdog, BroadcastAddressLosesTheLocalLinkAtTheNextTick) {
    test::LinkWorld world;
    KnxDevice& board = world.main();
    board.ip = QHostAddress(QStringLiteral("255.255.255.255"));
    board.setNetworkConnected(true);
    world.app().watchdog.timerDisconnectTick(board);
    EXPECT_FALSE(board.networkConnected);
    EXPECT_EQ(board.localSilentTicks, 1);
}

TEST(BoardWatchdog, BoardThatIsNoIpProductMirrorsTheMainBoard) {
    struct Case {
        bool mainNetwork, mainServer, hasIp;
        bool network, server;
    };
    const Case cases[] = {
        {true, false, true, true, false},
        {true, true, false, false, true},
        {false, true, true, false, true},
        {false, false, true, false, false},
    };
    for (const Case& c : cases) {
        test::LinkWorld world;
        KnxDevice& follower = world.follower();
        world.main().setNetworkConnected(c.mainNetwork);
        world.main().setServerConnected(c.mainServer);
        if (c.hasIp) follower.ip = QHostAddress(QStringLiteral("192.168.1.20"));
        follower.localSilentTicks = 3;
        follower.serverSilentTicks = 7;
        world.app().watchdog.timerDisconnectTick(follower);
        EXPECT_EQ(follower.networkConnected, c.network);
        EXPECT_EQ(follower.serverConnected, c.server);
        EXPECT_EQ(follower.localSilentTicks, c.network ? 0 : 3) << "mirroring does not count";
        EXPECT_EQ(follower.serverSilentTicks, c.server ? 0 : 7);
    }
}

TEST(BoardWatchdog, DependentBoardOfUnknownProductIsLeftAlone) {
    test::LinkWorld world;
    KnxDevice& board = world.dependent();
    board.versionId = 999;
    board.setServerConnected(true);
    tick(world, board, 20);
    EXPECT_TRUE(board.serverConnected);
    EXPECT_EQ(board.serverSilentTicks, 0);
}

TEST(BoardWatchdog, ConfigTickCarriesTheBoardTickForward) {
    test::LinkWorld world;
    KnxDevice& board = world.main();
    const std::int64_t start = world.clock.nowMs();
    EXPECT_EQ(board.configTick(start), start) << "before any broker login reply: now";
    board.boardTick = 5000;
    board.boardTickAt = start;
    world.clock.advance(1234);
    EXPECT_EQ(board.configTick(world.clock.nowMs()), 6234);
    board.boardTick = 0;
    EXPECT_EQ(board.configTick(world.clock.nowMs()), 0);
}

TEST(BoardWatchdog, NewEncryptionLoginRequestEndsTheSessionAndBothLinks) {
    test::LinkWorld world;
    KnxDevice& board = world.main();
    board.setNetworkConnected(true);
    board.setServerConnected(true);
    board.loginAccepted = true;
    board.sessionId = 77;
    board.sessionInfo = "info";
    board.sessionKey = QByteArray(16, 's');
    board.sessionCounter = 9;
    board.commonKey = QByteArray(16, 'c');
    board.localSilentTicks = 2;

    board.markNewEncryptionLoginRequired();

    EXPECT_EQ(board.connectionMode, ConnectionMode::NotConnected);
    EXPECT_FALSE(board.loginAccepted);
    EXPECT_FALSE(board.sessionId.has_value());
    EXPECT_TRUE(board.sessionInfo.isEmpty());
    EXPECT_TRUE(board.sessionKey.isEmpty());
    EXPECT_EQ(board.sessionCounter, 0);
    EXPECT_EQ(board.commonKey, QByteArray(16, 'c')) << "the packet layer replaces it";
    EXPECT_EQ(board.localSilentTicks, 2);
    EXPECT_TRUE(board.consumeNewEncryptionLoginRequired());
    EXPECT_FALSE(board.consumeNewEncryptionLoginRequired());
}

} // namespace
