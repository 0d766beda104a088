/*
 * Checks how silence, link flags and login requests decide whether a board counts as reached
 * locally, over the broker or not at all. A BoardSession holds the flags and two counters of
 * silent ticks, and BoardLinkKeeper steps them on a five-second timer. Most tests call the tick
 * directly, so they count ticks rather than seconds. The main board loses a path after enough
 * silence, while a board that is no IP product copies the main board's state instead. Hearing from
 * a board resets a counter, so where that call stands between ticks matters.
 */
#include "core/link/BoardLinkKeeper.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/board/KnxDevice.h"
#include "testkit/CommandTypesPrinter.h"
#include "testkit/LinkWorld.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// Steps the watchdog without moving the clock. In timed use each of these ticks stands for five
// seconds.
void tick(test::LinkWorld& world, KnxDevice& board, int times) {
    for (int i = 0; i < times; ++i)
        world.link().timerDisconnectTick(board);
}

TEST(BoardWatchdog, ConnectionModeFollowsBlockedThenLocalThenInternet) {
    struct Case {
        bool blocked, network, server;
        ConnectionMode expected;
    };
    // The first row has both paths up and is still blocked, so the order of the checks shows:
    // blocking wins, then local, then the broker.
    const Case cases[] = {
        {true, true, true, ConnectionMode::Blocked},
        {false, true, true, ConnectionMode::Local},
        {false, false, true, ConnectionMode::Internet},
        {false, false, false, ConnectionMode::NotConnected},
    };
    test::TestApp app;
    for (const Case& c : cases) {
        KnxDevice board(1, "B1");
        BoardSession& session = app.app.boardSessions().of(board);
        int notified = 0;
        const auto connection =
            QObject::connect(&app.app.boardSessions(), &BoardSessions::connectionChanged,
                             [&notified] { ++notified; });
        session.setLocalUp(c.network);
        session.setBrokerUp(c.server);
        session.setBlocked(c.blocked);
        // The slot holds a reference to a local counter of this pass, while the sessions object
        // lives on, so the connection must go before the counter does.
        QObject::disconnect(connection);
        EXPECT_EQ(session.connectionMode(), c.expected);
        EXPECT_EQ(notified, 3) << "every recomputation is announced, changed or not";
    }
}

TEST(BoardWatchdog, LocalLinkSurvivesFourSilentTicksAndFallsAtTheFifth) {
    for (const bool server : {false, true}) {
        test::LinkWorld world;
        KnxDevice& board = world.main();
        BoardSession& session = world.session(board);
        session.setBrokerUp(server);
        session.setLocalUp(true);
        tick(world, board, 4);
        EXPECT_EQ(session.connectionMode(), ConnectionMode::Local);
        // The fifth tick is 25 seconds of silence on the timer. The broker path has been silent
        // just as long but tolerates 12 ticks, so it can take over where it is up.
        tick(world, board, 1);
        EXPECT_FALSE(session.localUp());
        EXPECT_EQ(session.connectionMode(),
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
    // The dependent board has the same silence but is neither asked to extend nor dropped,
    // although its counter rises all the way too.
    const Case cases[] = {
        {"main board", 100, 1, true},
        {"dependent IP board", 102, 0, false},
    };
    for (const Case& c : cases) {
        test::LinkWorld world;
        KnxDevice& board = c.boardId == 100 ? world.main() : world.dependent();
        BoardSession& session = world.session(board);
        session.setBrokerUp(true);
        tick(world, board, 7);
        EXPECT_EQ(world.sent.count(CommandTypes::COMM_MQTT_EXTEND_CONNECTION), 0u) << c.name;
        // The eighth tick, 40 seconds into the silence, is the one that asks for an extension. The
        // next four must not repeat it.
        tick(world, board, 1);
        tick(world, board, 4);
        EXPECT_TRUE(session.brokerUp()) << c.name << ": still up after 12 ticks";
        // The thirteenth tick is the first beyond twelve, so the main board's broker path falls
        // here.
        tick(world, board, 1);
        EXPECT_EQ(session.brokerUp(), !c.dropped) << c.name;
        int notified = 0;
        const auto connection =
            QObject::connect(&world.app().boardSessions(), &BoardSessions::connectionChanged,
                             [&notified] { ++notified; });
        // Ticks 14 to 25. The path is already down, yet each tick lowers it again and announces
        // it, which gives 12 notices. The 25 ticks also carry both counters past 21, where they
        // stop.
        tick(world, board, 12);
        QObject::disconnect(connection);
        EXPECT_EQ(notified, c.dropped ? 12 : 0) << c.name << ": lowered again every tick";
        const auto extends = world.sent.of(CommandTypes::COMM_MQTT_EXTEND_CONNECTION);
        ASSERT_EQ(int(extends.size()), c.extends) << c.name;
        for (const auto& sent : extends)
            EXPECT_EQ(sent.forcedTo, ConnectionMode::Internet);
        EXPECT_EQ(session.serverSilentTicks(), 21) << "the counter stops at 21";
        EXPECT_EQ(session.localSilentTicks(), 21);
    }
}

TEST(BoardWatchdog, StepsEveryBoardOfTheSessionEveryFiveSecondsUntilStopped) {
    test::LinkWorld world;
    BoardLinkKeeper& watchdog = world.link();
    // Takes the local counters in the building's order, so the middle number belongs to the board
    // that mirrors and does not count.
    const auto silence = [&world] {
        std::vector<int> ticks;
        for (const auto& board : world.building().devices)
            ticks.push_back(world.session(*board).localSilentTicks());
        return ticks;
    };
    watchdog.timerDisconnectStart();
    world.clock.advance(4999);
    EXPECT_EQ(silence(), std::vector<int>({0, 0, 0}));
    world.clock.advance(1);
    EXPECT_EQ(silence(), std::vector<int>({1, 0, 1})) << "the board that is no IP product mirrors";
    // Together with the first five seconds this makes 15, hence three ticks.
    world.clock.advance(10'000);
    EXPECT_EQ(silence(), std::vector<int>({3, 0, 3}));
    watchdog.timerDisconnectStop();
    // Ten intervals would fit in here, so a timer still running would be plain to see. Stopping
    // leaves the counters as they were.
    world.clock.advance(50'000);
    EXPECT_EQ(silence(), std::vector<int>({3, 0, 3}));
    EXPECT_EQ(world.clock.pendingTasks(), 0u);
    watchdog.timerDisconnectStart();
    // The second start has to replace the first. Two timers would take the count from 3 to 5
    // instead of 4.
    watchdog.timerDisconnectStart();
    world.clock.advance(5000);
    EXPECT_EQ(silence(), std::vector<int>({4, 0, 4})) << "a restart does not run twice";
}

TEST(BoardWatchdog, NoExtendWhileTheLocalLinkIsUp) {
    test::LinkWorld world;
    KnxDevice& board = world.main();
    BoardSession& session = world.session(board);
    session.setLocalUp(true);
    // Ten ticks reach past the eighth, at which a silent main board is otherwise asked to extend.
    // Being heard before every tick keeps the local counter from ever reaching five.
    for (int i = 0; i < 10; ++i) {
        session.heardLocally(); // the board keeps pinging locally
        world.link().timerDisconnectTick(board);
    }
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_MQTT_EXTEND_CONNECTION), 0u);
}

TEST(BoardWatchdog, BroadcastAddressLosesTheLocalLinkAtTheNextTick) {
    test::LinkWorld world;
    KnxDevice& board = world.main();
    BoardSession& session = world.session(board);
    session.setBoardAddress(QHostAddress(QStringLiteral("255.255.255.255")));
    session.setLocalUp(true);
    // A single tick is enough here, where a normal address would be given five. The counter still
    // moves to 1.
    world.link().timerDisconnectTick(board);
    EXPECT_FALSE(session.localUp());
    EXPECT_EQ(session.localSilentTicks(), 1);
}

TEST(BoardWatchdog, BoardThatIsNoIpProductMirrorsTheMainBoard) {
    struct Case {
        bool mainNetwork, mainServer, hasIp;
        bool network, server;
    };
    // The local path is copied only if the follower has an address of its own: in the second row
    // the main board is up locally, but the follower gets the broker path alone.
    const Case cases[] = {
        {true, false, true, true, false},
        {true, true, false, false, true},
        {false, true, true, false, true},
        {false, false, true, false, false},
    };
    for (const Case& c : cases) {
        test::LinkWorld world;
        KnxDevice& follower = world.follower();
        BoardSession& session = world.session(follower);
        world.session(world.main()).setLocalUp(c.mainNetwork);
        world.session(world.main()).setBrokerUp(c.mainServer);
        if (c.hasIp) session.setBoardAddress(QHostAddress(QStringLiteral("192.168.1.20")));
        // 3 silent ticks locally, 7 over the broker.
        for (int i = 0; i < 4; ++i)
            session.countSilence();
        session.heardLocally();
        for (int i = 0; i < 3; ++i)
            session.countSilence();
        world.link().timerDisconnectTick(follower);
        EXPECT_EQ(session.localUp(), c.network);
        EXPECT_EQ(session.brokerUp(), c.server);
        // A path that comes up by mirroring has its counter cleared. One that stays down keeps its
        // number, with nothing added for this tick.
        EXPECT_EQ(session.localSilentTicks(), c.network ? 0 : 3) << "mirroring does not count";
        EXPECT_EQ(session.serverSilentTicks(), c.server ? 0 : 7);
    }
}

TEST(BoardWatchdog, DependentBoardOfUnknownProductIsLeftAlone) {
    test::LinkWorld world;
    KnxDevice& board = world.dependent();
    board.versionId = 999;
    BoardSession& session = world.session(board);
    session.setBrokerUp(true);
    // Well past the limits of 5 and 12, so a board that took part in the watchdog would show it in
    // its counter.
    tick(world, board, 20);
    EXPECT_TRUE(session.brokerUp());
    EXPECT_EQ(session.serverSilentTicks(), 0);
}

TEST(BoardWatchdog, ConfigTickCarriesTheBoardTickForward) {
    test::LinkWorld world;
    BoardSession& session = world.session(world.main());
    const std::int64_t start = world.clock.nowMs();
    EXPECT_EQ(session.configTick(start), start) << "before any broker login reply: now";
    // Pairs the board's tick with the clock time it was learnt at. 1234 ms later the result is
    // 5000 + 1234 = 6234.
    session.setBoardTick(5000, start);
    world.clock.advance(1234);
    EXPECT_EQ(session.configTick(world.clock.nowMs()), 6234);
    // A tick of 0 is not carried forward: the result stays 0 instead of growing to 1234.
    session.setBoardTick(0, start);
    EXPECT_EQ(session.configTick(world.clock.nowMs()), 0);
}

TEST(BoardWatchdog, NewEncryptionLoginRequestEndsTheSessionAndBothLinks) {
    test::LinkWorld world;
    BoardSession& session = world.session(world.main());
    session.setLocalUp(true);
    session.setBrokerUp(true);
    session.setLoginAccepted(true);
    // Each field gets a value that differs from its empty state, so the checks below can tell what
    // was cleared from what was kept.
    PacketKeys& keys = session.packetKeys();
    keys.sessionId = 77;
    keys.sessionInfo = "info";
    keys.sessionKey = QByteArray(16, 's');
    keys.sessionCounter = 9;
    keys.commonKey = QByteArray(16, 'c');
    session.countSilence();
    session.countSilence();

    session.requireNewLogin();

    EXPECT_EQ(session.connectionMode(), ConnectionMode::NotConnected);
    EXPECT_FALSE(session.loginAccepted());
    EXPECT_FALSE(session.keys().sessionId.has_value());
    EXPECT_TRUE(session.keys().sessionInfo.isEmpty());
    EXPECT_TRUE(session.keys().sessionKey.isEmpty());
    EXPECT_EQ(session.keys().sessionCounter, 0);
    EXPECT_EQ(session.keys().commonKey, QByteArray(16, 'c')) << "the packet layer replaces it";
    // The two ticks counted before the request remain; ending the session does not count as
    // hearing from the board.
    EXPECT_EQ(session.localSilentTicks(), 2);
    // Taking the request also clears it, so one request can lead to only one new login.
    EXPECT_TRUE(session.takeNewLoginRequest());
    EXPECT_FALSE(session.takeNewLoginRequest());
}

} // namespace
