/*
 * Drives the client's board link over real loopback datagrams and checks both ends: the light in
 * the client and the state the simulated board holds. The client sends to a tap in front of the
 * simulator, which keeps the datagrams of both directions for the tests to open. A test calls
 * start() first, since it makes the simulator, tap, world and light, then logIn(), and only then
 * taps. Waits turn the event loop, while the client's own timers move only when a test advances
 * the manual clock.
 */
#include "BoardSimulator.h"
#include "core/link/BoardSession.h"
#include "core/link/LocalUDP.h"
#include "core/link/NewEncryptionSendBuilder.h"
#include "core/model/board/BoardLookup.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/items/swl/Swl.h"
#include "core/protocol/wire/DatagramForm.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/services/AuthenticationManagement.h"
#include "core/support/JsonCodec.h"
#include "testkit/DatagramTap.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "testkit/TransportFixtures.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace halvoro;

namespace {

// The simulator's item list and the forged update spell this id out as 1001 in their JSON, so a
// change here has to be made there too.
constexpr std::int64_t kLightId = 1001;
constexpr std::uint32_t kCommonSession = 0x11110001;
constexpr std::uint32_t kNewCommonSession = 0x22220002;
constexpr char kBoardKey[] = "0123456789abcdef";

// The type id is the fixture's first item type plus the enum's value, and the other ids tie the
// light to the fixture's building, region and main board.
Json lightOnMainBoard() {
    const test::ItemFixtureIds ids;
    return Json::array(
        {Json{{"id", kLightId},
              {"item_type_id", ids.firstItemTypeId + std::int64_t(ItemTypes::swLight)},
              {"building_id", ids.buildingId},
              {"region_id", ids.regionId},
              {"device_id", ids.deviceId},
              {"on", 1},
              {"name", "Hall light"}}});
}

// Gives the main board the key the simulator is configured with; with different keys the two could
// not read each other's datagrams.
void withBoardKey(Json& account) {
    Json& building = account["buildings"][0];
    building["users_version"] = 3;
    building["devices"][0]["pk"] = kBoardKey;
}

// The client's whole board link as the application object wires it (router, UDP on loopback,
// packet layer, session handlers, dispatcher, items) against a simulated board with a switched
// light. Timers of the client run on a manual clock; datagrams on the real event loop.
class BoardLinkEndToEnd : public ::testing::Test {
protected:
    // Without `commonSession` the board speaks legacy frames only. The order matters: the
    // simulator's port is known once it has started, the tap needs that port, and the client is
    // told the tap's port.
    void start(std::optional<std::uint32_t> commonSession) {
        boardsim::BoardSimConfig config;
        config.id = 100;
        config.uid = "HV-MAIN-1";
        config.keyText = kBoardKey;
        config.infoLabel = test::kInfoLabel;
        config.commonSession = commonSession;
        config.itemsJson = R"([{"id": 1001, "st": 0}])";
        simulator = std::make_unique<boardsim::BoardSimulator>(config);
        ASSERT_TRUE(simulator->start()) << simulator->error().toStdString();
        tap = std::make_unique<test::DatagramTap>(simulator->port());

        world = std::make_unique<test::ItemWorld>(
            lightOnMainBoard(), withBoardKey,
            test::TestApp::Options{.sendForReal = true, .boardPort = tap->port()});
        // Both sides must agree on id and key. Checked here, a mismatch fails with its cause and
        // not later as a login that times out.
        ASSERT_EQ(board().id, config.id);
        ASSERT_EQ(board().generateEncryptionKey(test::kKeySuffix), kBoardKey);
        app().communicationManager().initReceiver();
        // Set by hand, so that the login needs no board search before it.
        session().setBoardAddress(QHostAddress(QHostAddress::LocalHost));
        light = std::dynamic_pointer_cast<Swl>(world->building().findItem(kLightId));
        ASSERT_TRUE(light);
        QObject::connect(&*light, &Item::changed, [this] { ++redraws; });
    }

    Application& app() { return world->app.app; }
    KnxDevice& board() { return world->mainBoard(); }
    BoardSession& session() { return app().boardSessions().of(board()); }

    // Logs in and waits for the board's acceptance.
    void logIn() {
        app().boardLink().sendLogin(board());
        ASSERT_TRUE(test::waitUntil([this] { return session().localUp(); }));
        EXPECT_EQ(session().connectionMode(), ConnectionMode::Local);
    }

    // Taps the light and waits for the board's new state to reach it.
    void tapAndWait(std::int64_t expectedState) {
        // Counted before the click, so that the wait needs a new change signal as well as the
        // expected state.
        const int before = redraws;
        light->onClick();
        ASSERT_TRUE(
            test::waitUntil([&] { return light->st == expectedState && redraws > before; }));
        // Asks the board too, as the client's light alone would not prove that the telegram took
        // effect there. The default of -1 makes a missing state fail.
        const Json* boardState = simulator->items().state(kLightId);
        ASSERT_TRUE(boardState);
        EXPECT_EQ(boardState->value("st", -1), expectedState);
    }

    // Members are destroyed in reverse order, so the client's world goes before the tap and the
    // simulator it talks to.
    std::unique_ptr<boardsim::BoardSimulator> simulator;
    std::unique_ptr<test::DatagramTap> tap;
    std::unique_ptr<test::ItemWorld> world;
    std::shared_ptr<Swl> light;
    int redraws = 0;
};

TEST_F(BoardLinkEndToEnd, EncryptedSessionCarriesTheLightRoundTrip) {
    start(kCommonSession);
    logIn();
    ASSERT_TRUE(simulator->hasSession());
    ASSERT_GE(session().keys().sessionKey.size(), 16);
    ASSERT_TRUE(session().keys().sessionId.has_value());

    // The header is read without a key; only opening the packet below needs one.
    const auto login = NewEncryptionHeader::parse(tap->fromClient().front());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isLogin());
    EXPECT_TRUE(NewEncryptionPacket::open(
        tap->fromClient().front(),
        NewEncryptionSendBuilder(app().linkContext()).generateUserKey(board())))
        << "the login goes under the user key";

    tapAndWait(1);
    // The newest datagram from the client is taken as the tap's telegram, so it is read before
    // anything else is sent.
    const QByteArray telegram = tap->fromClient().back();
    const auto header = NewEncryptionHeader::parse(telegram);
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->usesCommonSession());
    EXPECT_EQ(header->sessionId, *session().keys().sessionId);
    // An opened packet holds a legacy frame, which is why the result goes through LegacyFrame's
    // parser before it is read as JSON.
    const auto frame = NewEncryptionPacket::open(telegram, session().keys().sessionKey);
    ASSERT_TRUE(frame) << "the telegram goes under the session key";
    const Json body = parseJson(LegacyFrame::messageParser(*frame, ""));
    EXPECT_EQ(body["packets"], Json::array({Json{{"id", kLightId}, {"com", 2}, {"st", 1}}}));
    EXPECT_EQ(body["user"], 1) << "the command leaves with the session's device user id";

    // A second round trip shows that the session carries more than its first telegram.
    tapAndWait(0);
}

TEST_F(BoardLinkEndToEnd, KeylessBoardSpeaksLegacyFrames) {
    start(std::nullopt);
    logIn();
    EXPECT_FALSE(session().speaksEncryptedPacket());
    tapAndWait(1);
    const QByteArray telegram = tap->fromClient().back();
    EXPECT_EQ(classifyDatagram(telegram), DatagramForm::LegacyFrame);
    // The frame is a legacy one but its body is still encrypted, here under the board's key and
    // not a session key.
    EXPECT_TRUE(LegacyFrame::commandParser(telegram).encrypted());
    EXPECT_EQ(parseJson(LegacyFrame::messageParser(telegram, kBoardKey))["user"], 1)
        << "the command leaves with the session's device user id";
}

TEST_F(BoardLinkEndToEnd, LoginAsksForEveryStateOneSecondLater) {
    start(kCommonSession);
    light->st = 1; // stale: the board has it off
    logIn();
    // The request waits on the manual clock, so it would never leave without this step.
    world->app.clock.advance(1000);
    ASSERT_TRUE(test::waitUntil(
        [this] { return simulator->received(CommandTypes::COMM_BR_GET_ALL_ITEM_STATES) == 1; }));
    ASSERT_TRUE(test::waitUntil([this] { return light->st == 0 && redraws > 0; }));
}

TEST_F(BoardLinkEndToEnd, ChangedCommonSessionLeadsToANewLogin) {
    start(kCommonSession);
    logIn();
    // Copied now, because the new login replaces the keys.
    const std::int64_t firstSession = *session().keys().sessionId;

    simulator->setCommonSession(kNewCommonSession);
    world->app.clock.advance(5000); // past the local login's rate limit
    simulator->sendPing();
    // Two logins in all: the one of logIn() and the one the ping brings about.
    ASSERT_TRUE(
        test::waitUntil([this] { return simulator->received(CommandTypes::COMM_SYS_LOGIN) == 2; }));
    // localUp() may still be true from the first login, so the changed session id is what shows
    // that the second one went through.
    ASSERT_TRUE(test::waitUntil(
        [&] { return session().localUp() && session().keys().sessionId != firstSession; }));
    EXPECT_FALSE(session().keys().loginRequired);
    tapAndWait(1);
}

TEST_F(BoardLinkEndToEnd, AnAttackerOnTheLanChangesNothingTheBoardDidNotSay) {
    start(kCommonSession);
    logIn();
    tapAndWait(1);
    // The board's state update that said "on", as a host on the LAN could capture it.
    QByteArray saidOn;
    // Datagrams that do not open under the session key are passed over, and the last match is
    // kept. The light is then switched off, so a replay that took effect would show as on.
    for (const QByteArray& datagram : tap->fromBoard()) {
        const auto frame = NewEncryptionPacket::open(datagram, session().keys().sessionKey);
        if (frame && frame->contains(R"("st":1)")) saidOn = datagram;
    }
    ASSERT_FALSE(saidOn.isEmpty());
    tapAndWait(0);
    // Taken before the forged datagrams, so that a login they caused would raise the count.
    const int logins = simulator->received(CommandTypes::COMM_SYS_LOGIN);

    int barriers = 0;
    // The connection ends with this object, which is destroyed before `barriers`, the local its
    // handler writes to.
    const QObject listening;
    QObject::connect(&app().serviceManager().authenticationManagement,
                     &AuthenticationManagement::boardSearchAnswered, &listening,
                     [&](const Json& reply) { barriers = reply.value("n", 0); });
    const quint16 client = app().communicationManager().localUDP()->localPort();
    // Sends `datagram`, then a discovery message the client always takes, and waits for it.
    const auto attack = [&](test::LoopbackPeer& from, const QByteArray& datagram) {
        from.sendTo(client, datagram);
        // An unchanged light could also mean that the datagram has not been handled yet. The
        // discovery message follows from the same socket with the next number, first 1, then 2,
        // and its arrival shows that the one before it has been taken in.
        const int barrier = barriers + 1;
        from.sendTo(client, test::legacyFrame(CommandTypes::COMM_SEARCH_BOARD,
                                              R"({"n":)" + std::to_string(barrier) + "}"));
        return test::waitUntil([&] { return barriers == barrier; });
    };
    const std::string on = R"({"r":0,"packets":[{"id":1001,"com":2,"st":1}]})";
    test::LoopbackPeer sameHost(QHostAddress(QStringLiteral("127.0.0.1")));
    // Another loopback address than the board's, so that a client adopting a sender's address
    // would fail the address check below.
    test::LoopbackPeer elsewhere(QHostAddress(QStringLiteral("127.0.0.2")));
    ASSERT_TRUE(attack(sameHost, test::legacyFrame(CommandTypes::COMM_BR_UPDATE_ITEM, on)))
        << "a plain frame from the board's address";
    ASSERT_TRUE(attack(elsewhere, saidOn)) << "the captured reply, replayed";
    // A second board known to the client, so the packet comes from a real board of the building
    // but not from the light's.
    KnxDevice& other = *findBoard(world->building(), 101);
    ASSERT_TRUE(attack(
        elsewhere,
        test::sealFromBoard(
            other, {.type = CommandTypes::COMM_BR_UPDATE_ITEM, .body = on, .encrypted = false},
            {})))
        << "a packet of another board";

    // Each of the three datagrams asked for "on", so one accepted would leave the state at 1.
    EXPECT_EQ(light->st, 0);
    const Json* boardState = simulator->items().state(kLightId);
    ASSERT_TRUE(boardState);
    EXPECT_EQ(boardState->value("st", -1), 0);
    EXPECT_EQ(session().address(), QHostAddress(QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(session().localUp());
    EXPECT_EQ(session().connectionMode(), ConnectionMode::Local);
    EXPECT_EQ(simulator->received(CommandTypes::COMM_SYS_LOGIN), logins) << "no login was forced";
    // The session still works afterwards: a genuine tap takes the light from 0 to 1.
    tapAndWait(1);
}

} // namespace
