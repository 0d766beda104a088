// What a host on the LAN without keys can do to the client through its real UDP listener and
// handlers: nothing that a board with keys did not say.
#include "core/link/BoardSession.h"
#include "core/link/LocalUDP.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/items/security/Security.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/items/tracker/Tracker.h"
#include "core/model/store/StoreKeys.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/services/AuthenticationManagement.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemFixtures.h"
#include "testkit/LinkWorld.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TransportFixtures.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace halvoro;
using namespace halvoro::test;

namespace {

constexpr std::int64_t kReceivePathForgeryCommon = 0xC0FFEE;
constexpr std::int64_t kSession = 42;
const QHostAddress kBoardAddress(QStringLiteral("127.0.0.1"));

using T = CommandTypes;

std::string lightState(std::int64_t itemId, std::int64_t st) {
    return R"({"r":0,"packets":[{"id":)" + std::to_string(itemId) + R"(,"com":2,"st":)" +
           std::to_string(st) + "}]}";
}

// The account of LinkWorld (with `moreItems`) listening on loopback with its real handlers,
// sending to boards at `boardPort`, its store in `storeFolder` when one is given.
class ListeningClient {
public:
    explicit ListeningClient(const Json& moreItems = Json::array(), quint16 boardPort = 0,
                             const QString& storeFolder = {})
        : world(moreItems, {.boardPort = boardPort}) {
        if (!storeFolder.isEmpty() && !world.app().store().init(storeFolder))
            ADD_FAILURE() << "store not opened";
        world.app().communicationManager().initReceiver();
        LocalUDP* udp = world.app().communicationManager().localUDP();
        if (!udp || !udp->isListening()) ADD_FAILURE() << "not listening";
        port = udp ? udp->localPort() : 0;
        QObject::connect(&world.app().serviceManager().authenticationManagement,
                         &AuthenticationManagement::boardSearchAnswered,
                         [this](const Json& reply) { barriers_ = reply.value("n", 0); });
    }

    // Sends `datagram` from `peer`, then a discovery message that every state takes, and waits
    // for that: the datagram before it has been handled by then.
    void deliver(LoopbackPeer& peer, const QByteArray& datagram) {
        peer.sendTo(port, datagram);
        const int barrier = ++sent_;
        peer.sendTo(port,
                    legacyFrame(T::COMM_SEARCH_BOARD, R"({"n":)" + std::to_string(barrier) + "}"));
        ASSERT_TRUE(test::waitUntil([&] { return barriers_ == barrier; }));
    }

    LinkWorld world;
    quint16 port = 0;

private:
    int sent_ = 0;
    int barriers_ = 0;
};

// The listening client; its main board (100) holds an established session and sits at
// 127.0.0.1. `peer` sends from `peerAddress`.
class ReceivePath : public ::testing::Test {
protected:
    explicit ReceivePath(const QHostAddress& peerAddress = kBoardAddress) : peer(peerAddress) {}

    void SetUp() override {
        establishSession(session(), kReceivePathForgeryCommon, kSession);
        session().setBoardAddress(kBoardAddress);
    }

    KnxDevice& board() { return world.main(); }
    BoardSession& session() { return world.session(board()); }
    std::shared_ptr<Swl> light() { return world.item<Swl>(LinkWorld::lightId); }

    // A packet of the main board under its session key.
    QByteArray genuine(const std::string& body, std::int64_t counter,
                       T type = T::COMM_BR_UPDATE_ITEM) {
        return sealFromBoard(board(),
                             {.type = type,
                              .body = body,
                              .sessionId = kSession,
                              .commonSession = false,
                              .counter = counter},
                             session().keys().sessionKey);
    }

    void deliver(const QByteArray& datagram) { client.deliver(peer, datagram); }

    ListeningClient client;
    LinkWorld& world = client.world;
    const quint16 port = client.port;
    LoopbackPeer peer;
};

TEST_F(ReceivePath, PlainFramesNamingABoardWithKeysChangeNothing) {
    board().pk = "0123456789abcdef"; // a key text the legacy cipher can use
    const std::string on = lightState(LinkWorld::lightId, 1);
    const struct {
        const char* what;
        QByteArray datagram;
    } cases[] = {
        {"plain legacy frame from its address", legacyFrame(T::COMM_BR_UPDATE_ITEM, on)},
        {"legacy frame under its key text",
         legacyFrame(T::COMM_BR_UPDATE_ITEM, on, board().generateEncryptionKey(kKeySuffix))},
        {"plain packet naming it", sealFromBoard(board(),
                                                 {.type = T::COMM_BR_UPDATE_ITEM,
                                                  .body = on,
                                                  .sessionId = kSession,
                                                  .encrypted = false},
                                                 {})},
        {"legacy reconnect", legacyFrame(T::COMM_SYS_RECONNECT, "{}")},
        {"legacy ping naming it",
         legacyFrame(T::COMM_SYS_PING, R"({"r":0,"boardId":"HV-MAIN-1"})")},
    };
    session().setLocalUp(true);
    for (const auto& c : cases) {
        deliver(c.datagram);
        EXPECT_EQ(light()->st, 0) << c.what;
        EXPECT_EQ(session().connectionMode(), ConnectionMode::Local) << c.what;
        EXPECT_TRUE(world.sent.all.empty()) << c.what << ": no login was asked for";
    }
    deliver(genuine(on, 1));
    EXPECT_EQ(light()->st, 1) << "the board's own packet is taken";
}

TEST_F(ReceivePath, ABoardWithoutKeysIsStillBelievedInTheClear) {
    world.session(world.dependent()).setBoardAddress(kBoardAddress);
    session().setBoardAddress(QHostAddress(QStringLiteral("127.0.0.9")));
    deliver(legacyFrame(T::COMM_BR_UPDATE_ITEM, lightState(LinkWorld::dependentLightId, 1)));
    EXPECT_EQ(world.item<Swl>(LinkWorld::dependentLightId)->st, 1);
}

TEST_F(ReceivePath, AnotherBoardDoesNotSetTheItemsOfABoardWithKeys) {
    // The dependent board holds no keys, so anyone may speak as it: never for the main board's
    // items.
    world.session(world.dependent()).setBoardAddress(kBoardAddress);
    session().setBoardAddress(QHostAddress(QStringLiteral("127.0.0.9")));
    deliver(legacyFrame(T::COMM_BR_UPDATE_ITEM, lightState(LinkWorld::lightId, 1)));
    EXPECT_EQ(light()->st, 0);
}

TEST_F(ReceivePath, ReplayedAndLatePacketsAreDropped) {
    const struct {
        std::int64_t counter;
        bool taken;
    } packets[] = {
        {100, true},  {100, false}, // the same again
        {140, true},  {108, true},  // late, but within the 32 below the highest and not seen
        {108, false}, {107, false}, // seen; too far below
        {141, true},
    };
    std::int64_t st = 0;
    for (const auto& p : packets) {
        deliver(genuine(lightState(LinkWorld::lightId, p.counter), p.counter));
        if (p.taken) st = p.counter;
        EXPECT_EQ(light()->st, st) << "counter " << p.counter;
    }
}

TEST_F(ReceivePath, ANewSessionKeyStartsANewCount) {
    deliver(genuine(lightState(LinkWorld::lightId, 7), 500));
    EXPECT_EQ(light()->st, 7);
    establishSession(session(), kReceivePathForgeryCommon, kSession + 1, "info-2");
    session().packetKeys().sessionKeyCounters.reset(); // what the login reply does with a new key
    deliver(genuine(lightState(LinkWorld::lightId, 8), 1));
    EXPECT_EQ(light()->st, 8);
}

TEST_F(ReceivePath, AnOversizedBodyIsDroppedWholeAndTheNextMessageIsTaken) {
    world.session(world.dependent()).setBoardAddress(kBoardAddress);
    session().setBoardAddress(QHostAddress(QStringLiteral("127.0.0.9")));
    std::string wide = R"({"r":0,"packets":[{"id":1002,"com":2,"st":1}])";
    for (int key = 0; key < 5000; ++key)
        wide += ",\"k" + std::to_string(key) + "\":1";
    wide += "}";
    deliver(legacyFrame(T::COMM_BR_UPDATE_ITEM, wide));
    EXPECT_EQ(world.item<Swl>(LinkWorld::dependentLightId)->st, 0);
    std::string deep = R"({"r":0,"packets":[{"id":1002,"com":2,"st":1,"x":)";
    deep += std::string(5000, '[') + std::string(5000, ']') + "}]}";
    deliver(legacyFrame(T::COMM_BR_UPDATE_ITEM, deep));
    EXPECT_EQ(world.item<Swl>(LinkWorld::dependentLightId)->st, 0);
    deliver(legacyFrame(T::COMM_BR_UPDATE_ITEM, lightState(LinkWorld::dependentLightId, 1)));
    EXPECT_EQ(world.item<Swl>(LinkWorld::dependentLightId)->st, 1);
}

// The attacker on another address of the same host.
class ReceivePathFromElsewhere : public ReceivePath {
protected:
    ReceivePathFromElsewhere() : ReceivePath(QHostAddress(QStringLiteral("127.0.0.2"))) {}
};

TEST_F(ReceivePathFromElsewhere, OnlyAFreshAuthenticatedPacketMovesABoard) {
    const QByteArray captured = genuine(lightState(LinkWorld::lightId, 1), 10);
    // The board's packet reaches the client from the board...
    LoopbackPeer fromBoard(kBoardAddress);
    fromBoard.sendTo(port, captured);
    ASSERT_TRUE(test::waitUntil([&] { return light()->st == 1; }));
    // ...and again, captured, from the attacker.
    deliver(captured);
    EXPECT_EQ(session().address(), kBoardAddress) << "a replay does not move the board";
    deliver(sealFromBoard(world.dependent(), {.sessionId = kReceivePathForgeryCommon},
                          commonKeyOf(board(), kReceivePathForgeryCommon)));
    EXPECT_EQ(session().address(), kBoardAddress) << "nor a packet that does not verify";
    deliver(genuine(lightState(LinkWorld::lightId, 0), 11));
    EXPECT_EQ(session().address(), QHostAddress(QStringLiteral("127.0.0.2"))) << "a fresh one does";
}

TEST_F(ReceivePathFromElsewhere, APingAuthenticatedUnderAnotherBoardDoesNotMoveThisOne) {
    KnxDevice& other = world.dependent();
    BoardSession& otherSession = world.session(other);
    establishSession(otherSession, kReceivePathForgeryCommon, kSession);
    session().setLocalUp(true);
    deliver(sealFromBoard(other,
                          {.type = T::COMM_SYS_PING,
                           .body = R"({"r":0,"boardId":"HV-MAIN-1","dv":0,"uv":3})",
                           .sessionId = kSession,
                           .commonSession = false,
                           .counter = 1},
                          otherSession.keys().sessionKey));
    EXPECT_EQ(session().address(), kBoardAddress);
    EXPECT_EQ(otherSession.address(), QHostAddress(QStringLiteral("127.0.0.2")))
        << "the sender itself moved";
}

TEST_F(ReceivePathFromElsewhere, AReplacedCommonSessionIsNeverTakenBack) {
    // Captured while kReceivePathForgeryCommon was the board's common session.
    const QByteArray captured = sealFromBoard(board(),
                                              {.body = lightState(LinkWorld::lightId, 1),
                                               .sessionId = kReceivePathForgeryCommon,
                                               .counter = 5},
                                              commonKeyOf(board(), kReceivePathForgeryCommon));
    // The board starts a new common session...
    constexpr std::int64_t kNext = kReceivePathForgeryCommon + 1;
    LoopbackPeer fromBoard(kBoardAddress);
    fromBoard.sendTo(
        port,
        sealFromBoard(board(),
                      {.body = lightState(LinkWorld::lightId, 2), .sessionId = kNext, .counter = 1},
                      commonKeyOf(board(), kNext)));
    ASSERT_TRUE(test::waitUntil([&] { return light()->st == 2; }));
    ASSERT_EQ(session().keys().commonSessionId, kNext);
    session().packetKeys().loginRequired = false; // the client has logged in again
    // ...and the attacker replays the old one, whose count under its key is fresh.
    deliver(captured);
    EXPECT_EQ(session().keys().commonSessionId, kNext);
    EXPECT_FALSE(session().keys().loginRequired);
    EXPECT_EQ(light()->st, 2);
    EXPECT_EQ(session().address(), kBoardAddress);
}

// --- a board's common sessions

const QHostAddress kReceivePathStranger(QStringLiteral("127.0.0.9"));

// The stranger on another address of the same host, with packets the board sent under common
// sessions the client never saw it replace (captured before the client started).
class ReceivePathFromStranger : public ReceivePath {
protected:
    ReceivePathFromStranger() : ReceivePath(kReceivePathStranger) {}
};

TEST_F(ReceivePathFromStranger, AChangeOfCommonSessionMovesNoBoard) {
    const struct {
        const char* what;
        T type;
        const char* body;
    } cases[] = {
        {"a ping", T::COMM_SYS_PING, R"({"r":0,"boardId":"HV-MAIN-1","dv":0,"uv":3})"},
        {"a login reply while the client logs in", T::COMM_SYS_LOGIN,
         R"({"r":0,"boardId":"HV-MAIN-1","uv":3,"sessionId":7,"sessionCounter":1})"},
    };
    session().confirmBoardAddress(kBoardAddress);
    std::int64_t earlier = kReceivePathForgeryCommon;
    for (const auto& c : cases) {
        session().lastLoginAtMs() = world.clock.nowMs();
        --earlier;
        deliver(sealFromBoard(board(), {.type = c.type, .body = c.body, .sessionId = earlier},
                              commonKeyOf(board(), earlier)));
        EXPECT_EQ(session().keys().commonSessionId, earlier) << c.what << ": it verified";
        EXPECT_EQ(session().address(), kBoardAddress) << c.what;
        EXPECT_EQ(session().confirmedAddress(), kBoardAddress) << c.what;
    }
}

// The board's sessions outlive the client and its user's sign-out: a packet of a session the
// board has replaced since, captured the day before, is refused after a restart on the same
// store.
TEST(ReceivePathAcrossRuns, ASessionTheBoardReplacedIsRefusedAfterARestart) {
    constexpr std::int64_t kYesterday = 0x5EED1, kToday = 0x5EED2;
    StoreTestFolder folder;
    LoopbackPeer fromBoard(kBoardAddress);
    LoopbackPeer stranger(kReceivePathStranger);
    QByteArray captured;
    {
        ListeningClient yesterday(Json::array(), 0, folder.storeFolder());
        KnxDevice& board = yesterday.world.main();
        captured = sealFromBoard(
            board,
            {.body = lightState(LinkWorld::lightId, 1), .sessionId = kYesterday, .counter = 9},
            commonKeyOf(board, kYesterday));
        ASSERT_TRUE(yesterday.world.app().authFlows().save());
        yesterday.deliver(fromBoard, captured);
        ASSERT_EQ(yesterday.world.item<Swl>(LinkWorld::lightId)->st, 1);
        yesterday.world.app().auth().logout();
        ASSERT_FALSE(yesterday.world.app().store().containsKey(storeKeys::user)) << "signed out";
    }
    // Overnight the board started a new common session; the client starts again.
    ListeningClient today(Json::array(), 0, folder.storeFolder());
    KnxDevice& board = today.world.main();
    const BoardSession& session = today.world.session(board);
    const std::shared_ptr<Swl> light = today.world.item<Swl>(LinkWorld::lightId);
    for (std::int64_t counter : {1, 2})
        today.deliver(fromBoard, sealFromBoard(board,
                                               {.body = lightState(LinkWorld::lightId, 2),
                                                .sessionId = kToday,
                                                .counter = counter},
                                               commonKeyOf(board, kToday)));
    ASSERT_EQ(light->st, 2);
    ASSERT_EQ(session.address(), kBoardAddress) << "the session's second packet placed the board";

    today.deliver(stranger, captured);
    EXPECT_EQ(light->st, 2);
    EXPECT_EQ(session.keys().commonSessionId, kToday);
    EXPECT_FALSE(session.keys().loginRequired);
    EXPECT_EQ(session.address(), kBoardAddress);
}

// --- a main board without keys

constexpr std::int64_t kTrackerOnKeyedBoard = 3101;
constexpr std::int64_t kPanelOnKeylessBoard = 3102;
constexpr std::int64_t kLightOnKeylessBoard = 3103;
constexpr std::int64_t kAlarmOnKeyedBoard = 3104;
const QHostAddress kWallPanelAddress(QStringLiteral("127.0.0.3"));

Json keylessMainBoardItems() {
    Json alarm = itemRecordsOfEveryKind()[std::size_t(ItemTypes::security)];
    alarm["id"] = kAlarmOnKeyedBoard;
    alarm["device_id"] = 102;
    return Json::array({LinkWorld::itemRecord(kTrackerOnKeyedBoard, 102, ItemTypes::tracker),
                        LinkWorld::itemRecord(kPanelOnKeylessBoard, 101, ItemTypes::touchPanel),
                        LinkWorld::itemRecord(kLightOnKeylessBoard, 101), alarm});
}

// The building's main board (100) holds no keys, its dependent board 102 does; board 101 holds
// none and carries a wall panel at 127.0.0.3. A stranger at 127.0.0.9 sends plain packets in the
// main board's name. The client answers boards on the port of `wallPanel`, where a host at
// 127.0.0.7 listens as well.
class KeylessMainBoard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(wallPanel.bound() && namedHost.bound());
        establishSession(world.session(world.dependent()), kReceivePathForgeryCommon, kSession);
        world.session(world.follower()).setBoardAddress(kWallPanelAddress);
    }

    // A plain packet in the main board's name.
    QByteArray inMainBoardsName(T type, const std::string& body) {
        return sealFromBoard(world.main(),
                             {.type = type, .body = body, .sessionId = 0, .encrypted = false}, {});
    }

    LoopbackPeer wallPanel{kWallPanelAddress};
    LoopbackPeer namedHost{QHostAddress(QStringLiteral("127.0.0.7")), wallPanel.port()};
    ListeningClient client{keylessMainBoardItems(), wallPanel.port()};
    LinkWorld& world = client.world;
    LoopbackPeer stranger{kReceivePathStranger};
};

TEST_F(KeylessMainBoard, ItSpeaksOnlyForTheItemsOfBoardsWithoutKeys) {
    const std::string states =
        R"({"r":0,"packets":[{"id":1001,"com":2,"st":1},{"id":1002,"com":2,"st":1},)"
        R"({"id":3103,"com":2,"st":1},{"id":3101,"data":{"lat":35.7,"long":51.4}}]})";
    client.deliver(stranger, inMainBoardsName(T::COMM_BR_UPDATE_ITEM, states));
    client.deliver(stranger, inMainBoardsName(T::COMM_SYS_CHECK_SECURITY, R"({"status":1})"));
    const auto tracker = world.item<Tracker>(kTrackerOnKeyedBoard);
    const auto alarm = world.item<Security>(kAlarmOnKeyedBoard);
    EXPECT_EQ(world.item<Swl>(LinkWorld::lightId)->st, 1) << "the main board's own";
    EXPECT_EQ(world.item<Swl>(kLightOnKeylessBoard)->st, 1) << "a board without keys";
    EXPECT_EQ(world.item<Swl>(LinkWorld::dependentLightId)->st, 0);
    EXPECT_TRUE(tracker->dataHistory.empty());
    EXPECT_EQ(alarm->status, Security::kStatusUnknown);

    // With keys of its own, the main board speaks for the keyed board's items again, in packets
    // that verify under them.
    BoardSession& mainSession = world.session(world.main());
    establishSession(mainSession, kReceivePathForgeryCommon + 1, kSession);
    const auto sealed = [&](T type, const std::string& body, std::int64_t counter) {
        return sealFromBoard(world.main(),
                             {.type = type,
                              .body = body,
                              .sessionId = kSession,
                              .commonSession = false,
                              .counter = counter},
                             mainSession.keys().sessionKey);
    };
    client.deliver(stranger, sealed(T::COMM_BR_UPDATE_ITEM, states, 1));
    client.deliver(stranger, sealed(T::COMM_SYS_CHECK_SECURITY, R"({"status":1})", 2));
    EXPECT_EQ(world.item<Swl>(LinkWorld::dependentLightId)->st, 1);
    EXPECT_EQ(tracker->dataHistory.size(), 1u);
    EXPECT_EQ(alarm->status, 1);
}

TEST_F(KeylessMainBoard, AWallPanelIsAnsweredAtItsOwnAddressOnly) {
    // A beat named in a board's message, with an address of its choosing.
    client.deliver(stranger, inMainBoardsName(T::COMM_BR_UPDATE_ITEM,
                                              R"({"r":0,"packets":[{"id":3102,"fromTP":true,)"
                                              R"("ip":"127.0.0.7"}]})"));
    // The panel's own beat, from its address.
    client.deliver(wallPanel, legacyFrame(T::COMM_TP_FIND, R"({"uid":")" + world.follower().uid +
                                                               R"(","fromTP":true})"));
    ASSERT_TRUE(wallPanel.waitFor(1));
    const Json answer = parseJson(LegacyFrame::messageParser(wallPanel.received[0], ""));
    EXPECT_EQ(answer["fromMaster"], true);
    EXPECT_EQ(answer["uid"], world.follower().uid);
    // Sent after anything the client sent there, so it arrives after it.
    stranger.socket.writeDatagram("fence", namedHost.socket.localAddress(), namedHost.port());
    ASSERT_TRUE(namedHost.waitFor(1));
    EXPECT_EQ(namedHost.received, std::vector<QByteArray>{"fence"});
}

} // namespace
