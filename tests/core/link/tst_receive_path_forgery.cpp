// What a host on the LAN without keys can do to the client through its real UDP listener and
// handlers: nothing that a board with keys did not say.
#include "core/link/BoardSession.h"
#include "core/link/LocalUDP.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/items/swl/Swl.h"
#include "core/services/AuthenticationManagement.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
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

// The account of LinkWorld listening on loopback with its real handlers; its main board (100)
// holds an established session and sits at 127.0.0.1. `peer` sends from `peerAddress`.
class ReceivePath : public ::testing::Test {
protected:
    explicit ReceivePath(const QHostAddress& peerAddress = kBoardAddress) : peer(peerAddress) {}

    void SetUp() override {
        world.app().communicationManager().initReceiver();
        LocalUDP* udp = world.app().communicationManager().localUDP();
        ASSERT_TRUE(udp && udp->isListening());
        port = udp->localPort();
        establishSession(session(), kReceivePathForgeryCommon, kSession);
        session().setBoardAddress(kBoardAddress);
        QObject::connect(&world.app().serviceManager().authenticationManagement,
                         &AuthenticationManagement::boardSearchAnswered,
                         [this](const Json& reply) { barriers = reply.value("n", 0); });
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

    // Sends `datagram`, then a discovery message that every state takes, and waits for that:
    // the datagram before it has been handled by then.
    void deliver(const QByteArray& datagram) {
        peer.sendTo(port, datagram);
        const int barrier = ++sent;
        peer.sendTo(port,
                    legacyFrame(T::COMM_SEARCH_BOARD, R"({"n":)" + std::to_string(barrier) + "}"));
        ASSERT_TRUE(test::waitUntil([&] { return barriers == barrier; }));
    }

    LinkWorld world;
    LoopbackPeer peer;
    quint16 port = 0;
    int sent = 0;
    int barriers = 0;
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

} // namespace
