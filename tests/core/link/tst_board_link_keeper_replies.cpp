// What the board link keeper makes of the boards' session replies: logins, pings, keep-alives,
// reconnect requests, the network device lists and the session messages of the kBrokerOrigin.
#include "core/link/BoardLinkKeeper.h"
#include "core/link/BoardSession.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/support/JsonCodec.h"
#include "testkit/CommandTypesPrinter.h"
#include "testkit/LinkWorld.h"
#include "testkit/TransportFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace halvoro;

namespace {

// One type serves both directions here: a board's reply is delivered as LOGIN, and the logins the
// keeper sends are counted under it. The session login of the kBrokerOrigin has a type of its own,
// COMM_MQTT_LOGIN, so counting one says nothing of the other.
constexpr auto LOGIN = CommandTypes::COMM_SYS_LOGIN;
const QHostAddress boardAddress(QStringLiteral("192.168.1.50"));
// Plain LAN traffic. The sender is boardAddress, so a test can tell that the keeper took a board's
// address from the message by comparing the session's address with it.
const MessageOrigin kLocalOrigin{
    .sender = boardAddress, .fromMqtt = false, .authenticated = false, .mqttConnection = {}};
// The sender stays empty: such a message names no LAN address, and the tests below expect the
// board's address not to become boardAddress from it.
const MessageOrigin kBrokerOrigin{
    .sender = {}, .fromMqtt = true, .authenticated = false, .mqttConnection = {}};

// The default uv of 3 equals the usersVersion the test world's building starts with, so a plain
// loginReply(r) shows no gap between board and server. Passing 2 makes the board's users list the
// older one, which changes what a refusal leads to.
Json loginReply(std::int64_t r, std::int64_t uv = 3) {
    return {{"r", r}, {"boardId", "HV-MAIN-1"}, {"sv", 12}, {"dv", 4}, {"uv", uv}, {"tick", 900}};
}

// The values differ from what a fresh report holds (dv and connType are 0 there), so a field that
// was taken can be told from one that was ignored.
Json ping(std::int64_t r = 0, const std::string& boardId = "HV-MAIN-1") {
    return {{"r", r}, {"boardId", boardId}, {"dv", 4}, {"uv", 3}, {"connType", 3}, {"signal", 70}};
}

// How a reply reaches the keeper: through the application's message router, as a transport
// hands it on, or straight to the keeper's handler of its type, past the router's own check.
enum class Road { router, keeper };

const char* nameOf(Road road) {
    return road == Road::router ? "through the router" : "straight to the keeper";
}

// The router gets the body as text, as a transport would bring it, while the handlers get the
// parsed Json. The return type has to stay void: FAIL() returns from the function without a value.
void handOn(test::LinkWorld& world, Road road, KnxDevice& sender, CommandTypes type,
            const Json& body, const MessageOrigin& origin) {
    if (road == Road::router) return world.deliver(sender, type, body.dump(), origin);
    BoardLinkKeeper& keeper = world.link();
    switch (type) {
    case CommandTypes::COMM_SYS_LOGIN:
        return keeper.handleLoginCommand(sender, body, origin);
    case CommandTypes::COMM_SYS_PING:
        return keeper.handlePingCommand(sender, body, origin);
    case CommandTypes::COMM_SYS_EXTEND_CONNECTION:
        return keeper.handleExtendConnectionCommand(sender, body, origin);
    case CommandTypes::COMM_SYS_RECONNECT:
        return keeper.handleReconnectCommand(sender, origin);
    case CommandTypes::COMM_SYS_NET_DEVICES:
        return keeper.handleNetDevices(sender, body, origin);
    default:
        // Ends only this function, so the test body goes on after it with the failure recorded. A
        // new message type in the tables that use handOn needs its case above.
        FAIL() << "no handler of " << commandTypeName(type);
    }
}

class BoardLinkKeeperRepliesTest : public ::testing::Test {
protected:
    // Without a board the message comes from the main board. That is the sender the router is told
    // of; a boardId in the body may name another board, and some tests rely on the two being
    // different.
    void receive(CommandTypes type, const Json& body, const MessageOrigin& origin = kLocalOrigin,
                 KnxDevice* board = nullptr) {
        world.deliver(board ? *board : world.main(), type, body.dump(), origin);
    }
    BoardSession& session(const KnxDevice& board) { return world.session(board); }

    // GoogleTest builds the fixture anew for each test, so sessions, clock and sent messages start
    // fresh. Tests that loop over a table bypass this one and build a world per row.
    test::LinkWorld world;
};

TEST_F(BoardLinkKeeperRepliesTest, LocalLoginOpensTheLocalLinkAndAsksForStates) {
    BoardSession& board = session(world.main());
    // With the broker link already up, the mode starts as Internet. The later Local then shows
    // that an open local link takes precedence over the broker link.
    board.setBrokerUp(true);
    ASSERT_EQ(board.connectionMode(), ConnectionMode::Internet);
    std::string loggedIn;
    QObject::connect(&world.link(), &BoardLinkKeeper::loginAccepted,
                     [&loggedIn](const std::string& boardId) { loggedIn = boardId; });
    // A uv of 5 differs from the server's 3, so the checks below can tell the board's version,
    // kept in uv, from the server's, kept in usersVersion.
    Json reply = loginReply(0, 5);
    reply["isLinked"] = 0;
    reply["location"] = {{"valid", 1}, {"latitude", 35.7}, {"longitude", 51.4}};

    receive(LOGIN, reply);

    EXPECT_EQ(loggedIn, "HV-MAIN-1");
    EXPECT_EQ(board.connectionMode(), ConnectionMode::Local);
    EXPECT_TRUE(board.loginAccepted());
    EXPECT_EQ(board.address(), boardAddress);
    EXPECT_EQ(board.report().sv, 12);
    EXPECT_EQ(board.report().dv, 4);
    EXPECT_FALSE(board.report().isLinked);
    EXPECT_EQ(world.building().uv, 5);
    EXPECT_EQ(world.building().usersVersion, 3) << "the server's version stays";
    ASSERT_TRUE(world.building().locationValid);
    EXPECT_DOUBLE_EQ(world.building().location->latitude, 35.7);
    // Both edges of each delay are tested. The states are asked for 1000 ms after the reply (999 +
    // 1) and the device list 2000 ms after that, 3000 ms after the reply. The empty list at 999 ms
    // also shows that an accepted login sends nothing at once.
    world.clock.advance(999);
    EXPECT_TRUE(world.sent.all.empty());
    world.clock.advance(1);
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_BR_GET_ALL_ITEM_STATES), 1u);
    world.clock.advance(1999);
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_SYS_NET_DEVICES), 0u);
    world.clock.advance(1);
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_SYS_NET_DEVICES), 1u);
}

TEST_F(BoardLinkKeeperRepliesTest, OnlyAnAnswerToTheClientsLoginConfirmsWhereTheBoardIs) {
    BoardSession& board = session(world.main());
    const QHostAddress elsewhere(QStringLiteral("192.168.1.66"));
    const auto from = [](const QHostAddress& sender) {
        return MessageOrigin{
            .sender = sender, .fromMqtt = false, .authenticated = false, .mqttConnection = {}};
    };
    // A login reply without a request moves the working address but leaves the confirmed one null,
    // so a message that merely arrives can't fix where the board is.
    receive(LOGIN, loginReply(0), from(elsewhere)); // nobody asked
    EXPECT_EQ(board.address(), elsewhere);
    EXPECT_TRUE(board.confirmedAddress().isNull());

    // The keeper's own login opens a time window for the confirmation. The reply at 2000 ms falls
    // inside it; the one further down comes at 2000 + 10000 = 12000 ms, outside it, and leaves the
    // confirmed address alone.
    world.link().sendLogin(world.main());
    world.clock.advance(2000);
    receive(LOGIN, loginReply(0), from(boardAddress));
    EXPECT_EQ(board.confirmedAddress(), boardAddress);
    receive(CommandTypes::COMM_SYS_PING, ping(), from(elsewhere));
    EXPECT_EQ(board.address(), elsewhere);
    EXPECT_EQ(board.confirmedAddress(), boardAddress) << "a plain ping does not confirm";
    world.clock.advance(10000);
    receive(LOGIN, loginReply(0), from(elsewhere));
    EXPECT_EQ(board.confirmedAddress(), boardAddress) << "too late to answer the login";
}

TEST_F(BoardLinkKeeperRepliesTest, BrokerLoginOpensTheBrokerLinkOnly) {
    BoardSession& board = session(world.main());
    // The block is set first so that ending in Internet mode shows the accepted login lifting it.
    // A session still blocked would report Blocked.
    board.setBlocked(true);
    receive(LOGIN, loginReply(0), kBrokerOrigin);
    EXPECT_EQ(board.connectionMode(), ConnectionMode::Internet);
    // loginAccepted belongs to the local login, so a login answered over the broker leaves it
    // unset.
    EXPECT_FALSE(board.loginAccepted());
    // The board's tick 900, read now: the next kBrokerOrigin frame carries it forward from here.
    EXPECT_EQ(board.configTick(world.clock.nowMs()), 900);
    // 5000 ms is longer than the 3000 ms after which a local login asks for the network devices,
    // so a count of 0 means the request isn't coming rather than not yet due. The same wait
    // carries the tick forward: 900 + 5000 = 5900.
    world.clock.advance(5000);
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_BR_GET_ALL_ITEM_STATES), 1u);
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_SYS_NET_DEVICES), 0u);
    EXPECT_EQ(board.configTick(world.clock.nowMs()), 5900);
}

// The kBrokerOrigin login reply does what the kLocalOrigin one does, and keeps the server's users
// version.
TEST_F(BoardLinkKeeperRepliesTest, BrokerLoginReplyKeepsTheBoardsUsersVersionApart) {
    KnxDevice& board = world.main();
    // The COMM_MQTT_ types enter the keeper through handleBrokerCommand instead of the per-type
    // handlers, so this calls it directly.
    world.link().handleBrokerCommand(
        board, CommandTypes::COMM_MQTT_LOGIN,
        {{"r", 0},
         {"tick", 5},
         {"dv", 4},
         {"uv", 2},
         {"location", {{"valid", 1}, {"latitude", 35.7}, {"longitude", 51.4}}}},
        kBrokerOrigin);
    EXPECT_EQ(world.building().uv, 2);
    EXPECT_EQ(world.building().usersVersion, 3) << "the server's version stays";
    ASSERT_TRUE(world.building().locationValid);
    EXPECT_DOUBLE_EQ(world.building().location->longitude, 51.4);
    // After this login the states are asked for at 3000 ms (2999 + 1), later than the 1000 ms that
    // follow a local COMM_SYS_LOGIN.
    world.clock.advance(2999);
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_BR_GET_ALL_ITEM_STATES), 0u);
    world.clock.advance(1);
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_BR_GET_ALL_ITEM_STATES), 1u);

    // The board holds an older users list than the server: its refusal is followed by a login.
    world.sent.clear();
    // Logins are spaced out, and 4000 ms is shown below to be enough for the next one. Waiting
    // 5000 ms keeps a login sent earlier from holding back the one expected after the refusal.
    world.clock.advance(5000);
    receive(LOGIN, loginReply(6, 2), kLocalOrigin);
    EXPECT_EQ(world.sent.of(LOGIN).size(), 1u);
    // A kBrokerOrigin ping tells the board's users version too.
    world.link().handleBrokerCommand(board, CommandTypes::COMM_MQTT_PING,
                                     {{"r", 0}, {"tick", 9}, {"id", 1}, {"dv", 4}, {"uv", 3}},
                                     kBrokerOrigin);
    // The login replies left uv at 2, so the 3 can only come from this ping.
    EXPECT_EQ(world.building().uv, 3);
}

TEST_F(BoardLinkKeeperRepliesTest, RefusedLogin) {
    // The first two fields are what the board replies; the other three are what must hold
    // afterwards: whether the sender's address was taken, whether the accepted login still stands,
    // and whether the keeper sent a new login.
    struct Case {
        std::int64_t r, uv;
        bool ipTaken, loginAccepted, loginAgain;
    };
    // Both results block the link, but 6 takes the sender's address and 5 doesn't. An older users
    // list on the board (uv 2 against the server's 3) leads to another login in either case. With
    // equal versions, 5 withdraws the accepted login and tries again, while 6 leaves it standing
    // and sends nothing.
    const Case cases[] = {
        {5, 3, false, false, true}, // same users version: withdrawn and tried again
        {5, 2, false, true, true},  // older users list on the board
        {6, 3, true, true, false},
        {6, 2, true, true, true},
    };
    for (const Case& c : cases) {
        test::LinkWorld fresh;
        KnxDevice& board = fresh.main();
        BoardSession& link = fresh.session(board);
        // Set beforehand so that a false afterwards means the reply withdrew it, not that it was
        // never there.
        link.setLoginAccepted(true);
        fresh.deliver(board, LOGIN, loginReply(c.r, c.uv).dump(), kLocalOrigin);
        EXPECT_EQ(link.connectionMode(), ConnectionMode::Blocked) << c.r << "/" << c.uv;
        EXPECT_EQ(link.address() == boardAddress, c.ipTaken) << c.r << "/" << c.uv;
        EXPECT_EQ(link.loginAccepted(), c.loginAccepted) << c.r << "/" << c.uv;
        const auto logins = fresh.sent.of(LOGIN);
        // The refusal came over the LAN, so the repeated login must be forced to the local link
        // rather than left to the current mode, which is Blocked by now.
        EXPECT_EQ(logins.size(), c.loginAgain ? 1u : 0u) << c.r << "/" << c.uv;
        for (const auto& login : logins)
            EXPECT_EQ(login.forcedTo, ConnectionMode::Local);
    }
}

TEST_F(BoardLinkKeeperRepliesTest, RefusalsOverTheBrokerAskAgainNoFasterThanTheLocalSpacing) {
    // The clock stands still during the loop, so all five refusals fall into one spacing interval
    // and only the first is answered with a login. Without the limit, a board that keeps refusing
    // and the keeper would drive each other in a tight loop.
    for (int i = 0; i < 5; ++i)
        receive(LOGIN, loginReply(5), kBrokerOrigin);
    EXPECT_EQ(world.sent.of(LOGIN).size(), 1u);
    // Once 4000 ms have passed, the next refusal may trigger a login again, so the total becomes
    // 2.
    world.clock.advance(4000);
    receive(LOGIN, loginReply(5), kBrokerOrigin);
    EXPECT_EQ(world.sent.of(LOGIN).size(), 2u);
}

TEST_F(BoardLinkKeeperRepliesTest, OtherLoginResultsAndUnknownBoardsChangeNothing) {
    // Of the three replies, result 3 raises no signal, the stranger's result 0 raises one, and the
    // last is unreadable (uv as text, no boardId), so its r of 0 counts for nothing. That leaves
    // 1. The signal doesn't depend on the building knowing the board, but the main board's link
    // must not move for a stranger.
    int logins = 0;
    QObject::connect(&world.link(), &BoardLinkKeeper::loginAccepted,
                     [&logins](const std::string&) { ++logins; });
    receive(LOGIN, loginReply(3));
    Json stranger = loginReply(0);
    stranger["boardId"] = "NOT-OURS";
    receive(LOGIN, stranger);
    receive(LOGIN, Json{{"r", 0}, {"uv", "three"}});
    EXPECT_EQ(logins, 1) << "the uploader hears of any accepted login";
    EXPECT_EQ(session(world.main()).connectionMode(), ConnectionMode::NotConnected);
    EXPECT_TRUE(session(world.main()).address().isNull());
}

TEST_F(BoardLinkKeeperRepliesTest, PingWhileANewLoginIsDueOnlyLogsIn) {
    BoardSession& board = session(world.main());
    // An accepted login and an open local link would normally let a ping pass without a login, as
    // the first row of the Ping table shows. The one login counted below is therefore due to
    // requireNewLogin alone.
    board.setLoginAccepted(true);
    board.setLocalUp(true);
    board.requireNewLogin();
    receive(CommandTypes::COMM_SYS_PING, ping());
    EXPECT_EQ(world.sent.count(LOGIN), 1u);
    EXPECT_FALSE(board.localUp());
    EXPECT_EQ(board.report().dv, 0) << "nothing else of the ping is taken";
    EXPECT_TRUE(board.address().isNull());
    // The ping uses up the requirement by sending the login. If the flag stayed set, later pings
    // would be cut short in the same way.
    EXPECT_FALSE(board.keys().loginRequired);
}

// The ping handler, which both COMM_SYS_PING and (on the LAN) COMM_DEVICE_LOCAL_UPDATE_PING reach.
TEST_F(BoardLinkKeeperRepliesTest, Ping) {
    // The flags up to server describe the board and its session before the ping, networkAfter and
    // serverAfter the two links afterwards. logins and userPings are counts of messages sent in
    // answer.
    struct Case {
        const char* name;
        bool dependent, fromMqtt, loginAccepted, network, server;
        bool networkAfter, serverAfter;
        std::size_t logins, userPings;
    };
    // On the main board a ping alone raises no link: the local one needs an accepted login, and a
    // broker link that is down stays down until the login sent here is answered. A dependent
    // board's link comes up with the ping itself, and a login is sent as well. A user ping goes
    // out only where the main board's broker link was already up.
    const Case cases[] = {
        {"local, logged in", false, false, true, false, false, true, false, 0, 0},
        {"local, never logged in", false, false, false, false, false, false, false, 1, 0},
        {"broker, link down", false, true, false, false, false, false, false, 1, 0},
        {"broker, link up", false, true, false, false, true, false, true, 0, 1},
        {"dependent, local", true, false, false, false, false, true, false, 1, 0},
        {"dependent, broker", true, true, false, false, false, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        test::LinkWorld fresh;
        KnxDevice& board = c.dependent ? fresh.dependent() : fresh.main();
        BoardSession& link = fresh.session(board);
        link.setLoginAccepted(c.loginAccepted);
        link.setLocalUp(c.network);
        link.setBrokerUp(c.server);
        // The silence is counted up to three first, so the 0 expected below proves a reset. It is
        // reset even in the rows where the link stays down: the board was heard, though it isn't
        // logged in.
        for (int tick = 0; tick < 3; ++tick)
            link.countSilence();
        const MessageOrigin origin = c.fromMqtt ? kBrokerOrigin : kLocalOrigin;
        // The body names the board under test by its uid, because the handler acts on the board
        // named there. With the default id, the dependent rows would speak for the main board.
        fresh.link().handlePingCommand(board, ping(0, board.uid), origin);
        EXPECT_EQ(link.localUp(), c.networkAfter) << c.name;
        EXPECT_EQ(link.brokerUp(), c.serverAfter) << c.name;
        EXPECT_EQ(c.fromMqtt ? link.serverSilentTicks() : link.localSilentTicks(), 0) << c.name;
        EXPECT_EQ(link.report().dv, 4) << c.name;
        EXPECT_EQ(fresh.building().uv, 3) << c.name;
        // connType is taken from broker pings only, and the address from local ones only, so each
        // road leaves the other's value untouched.
        EXPECT_EQ(link.report().connType, c.fromMqtt ? 3 : 0) << c.name;
        EXPECT_EQ(link.address() == boardAddress, !c.fromMqtt) << c.name;
        EXPECT_EQ(fresh.sent.count(LOGIN), c.logins) << c.name;
        const auto userPings = fresh.sent.of(CommandTypes::COMM_SYS_USER_PING);
        EXPECT_EQ(userPings.size(), c.userPings) << c.name;
        for (const auto& sent : userPings)
            EXPECT_EQ(sent.forcedTo, ConnectionMode::Internet);
    }
}

TEST_F(BoardLinkKeeperRepliesTest, PingSpeaksForTheBoardItNames) {
    // The dependent board counts as logged in, so its ping calls for no login and the list of sent
    // messages can be expected empty at the end.
    session(world.dependent()).setLoginAccepted(true);
    receive(CommandTypes::COMM_SYS_PING, ping(0, "HV-MAIN-2"));
    EXPECT_TRUE(session(world.dependent()).localUp());
    EXPECT_FALSE(session(world.main()).localUp());
    // Three pings that must be dropped whole: an unknown board, a negative result and a dv that
    // isn't a number. The main board never logged in, so if the last two were accepted they would
    // each call for a login and fill world.sent.
    receive(CommandTypes::COMM_SYS_PING, ping(0, "NOT-OURS"));
    receive(CommandTypes::COMM_SYS_PING, ping(-1));
    receive(CommandTypes::COMM_SYS_PING, Json{{"r", 0}, {"dv", "four"}});
    EXPECT_EQ(session(world.main()).report().dv, 0);
    EXPECT_TRUE(world.sent.all.empty());
}

TEST_F(BoardLinkKeeperRepliesTest, ExtendConnectionAndReconnect) {
    BoardSession& board = session(world.main());
    for (int tick = 0; tick < 4; ++tick)
        board.countSilence();
    // A result other than 0 is no sign of life: the count stays at 4.
    receive(CommandTypes::COMM_SYS_EXTEND_CONNECTION, Json{{"r", 1}});
    EXPECT_EQ(board.localSilentTicks(), 4);
    receive(CommandTypes::COMM_SYS_EXTEND_CONNECTION, Json{{"r", "0"}});
    // Success sets the silence back to 0 and puts the board on the local link, although no login
    // was accepted in this test.
    receive(CommandTypes::COMM_SYS_EXTEND_CONNECTION, Json{{"r", 0}});
    EXPECT_EQ(board.localSilentTicks(), 0);
    EXPECT_EQ(board.connectionMode(), ConnectionMode::Local);

    board.setBrokerUp(true);
    // The board is reachable on both links at this point, yet NotConnected is expected: a
    // reconnect request over the broker ends the local mode too. The login that follows is forced
    // to Internet, the road the request came by.
    receive(CommandTypes::COMM_SYS_RECONNECT, Json::object(), kBrokerOrigin);
    EXPECT_EQ(board.connectionMode(), ConnectionMode::NotConnected);
    const auto logins = world.sent.of(LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].forcedTo, ConnectionMode::Internet);
}

TEST_F(BoardLinkKeeperRepliesTest, NetworkDevicesPlaceTheBuildingsBoards) {
    BoardSession& main = session(world.main());
    BoardSession& dependent = session(world.dependent());
    BoardSession& follower = session(world.follower());
    main.setBoardAddress(QHostAddress(QStringLiteral("10.0.0.1")));
    dependent.setBoardAddress(QHostAddress(QStringLiteral("10.0.0.2")));
    follower.setBoardAddress(QHostAddress(QStringLiteral("10.0.0.3")));
    // The main board is listed by its own id, the dependent one is found through the light that
    // belongs to it, and the null entry must be skipped without spoiling the rest. The follower is
    // left out on purpose, to see what absence does to an address.
    const Json reply = {
        {"r", 0},
        {"netDevices",
         Json::array({Json{{"id", 100}, {"ip", "10.0.0.9"}, {"connected", true}},
                      Json{{"id", 102}, {"ip", "0.0.0.0"}, {"connected", false}}, nullptr})},
        {"netItems", Json::array({Json{{"id", test::LinkWorld::dependentLightId},
                                       {"ip", "10.0.0.7"},
                                       {"connected", true}}})}};
    receive(CommandTypes::COMM_SYS_NET_DEVICES, reply);
    EXPECT_EQ(main.address(), QHostAddress(QStringLiteral("10.0.0.9")));
    EXPECT_TRUE(main.localUp());
    EXPECT_EQ(dependent.address(), QHostAddress(QStringLiteral("10.0.0.7"))) << "through its item";
    EXPECT_TRUE(dependent.localUp());
    EXPECT_EQ(follower.address(), QHostAddress(QStringLiteral("10.0.0.3")))
        << "not listed, but anyone can send a list that leaves a board out: address kept";
    // The same list once more, with only the authenticated flag changed, so the follower's lost
    // address can be due to nothing else.
    receive(CommandTypes::COMM_SYS_NET_DEVICES, reply,
            MessageOrigin{.sender = boardAddress,
                          .fromMqtt = false,
                          .authenticated = true,
                          .mqttConnection = {}});
    EXPECT_TRUE(follower.address().isNull())
        << "not listed in a list that verified: address forgotten";
    EXPECT_FALSE(follower.localUp());
}

// A board that holds keys believes only authenticated messages about its link; a board without
// keys keeps believing plain ones. The router refuses them first; the keeper refuses them too.
TEST_F(BoardLinkKeeperRepliesTest, OnlyAuthenticatedMessagesChangeTheLinkOfABoardWithKeys) {
    enum Message { loginOk, loginRefused, pingLocal, extend, reconnect, netDevices };
    struct Case {
        const char* name;
        Message message;
    };
    const Case cases[] = {{"login accepted", loginOk}, {"login refused (6)", loginRefused},
                          {"ping", pingLocal},         {"extend connection", extend},
                          {"reconnect", reconnect},    {"network devices", netDevices}};
    // Six messages, two roads, with and without keys, plain and authenticated: 6 x 2 x 2 x 2 = 48
    // combinations, each in a fresh world so that no link state leaks into the next.
    for (const Case& c : cases) {
        for (const Road road : {Road::router, Road::keeper}) {
            for (const bool keys : {false, true}) {
                for (const bool authenticated : {false, true}) {
                    test::LinkWorld fresh;
                    KnxDevice& board = fresh.main();
                    BoardSession& link = fresh.session(board);
                    if (keys) test::giveKeys(link);
                    // Needed for the ping case: on a main board without an accepted login, even a
                    // believed ping leaves the local link down, and the check of linkChanged would
                    // fail.
                    link.setLoginAccepted(true);
                    const QHostAddress known(QStringLiteral("10.0.0.1"));
                    link.setBoardAddress(known);
                    // A reconnect request takes the link down, so there has to be one to lose. The
                    // other messages start from NotConnected.
                    if (c.message == reconnect) link.setLocalUp(true);
                    const MessageOrigin origin{.sender = boardAddress,
                                               .fromMqtt = false,
                                               .authenticated = authenticated,
                                               .mqttConnection = {}};
                    const auto deliver = [&](CommandTypes type, const Json& body) {
                        handOn(fresh, road, board, type, body, origin);
                    };
                    switch (c.message) {
                    case loginOk:
                        deliver(LOGIN, loginReply(0));
                        break;
                    case loginRefused:
                        // Result 6 and not 5, because only 6 takes the sender's address, and the
                        // check of moved below expects that of every believed login reply.
                        deliver(LOGIN, loginReply(6));
                        break;
                    case pingLocal:
                        deliver(CommandTypes::COMM_SYS_PING, ping());
                        break;
                    case extend:
                        deliver(CommandTypes::COMM_SYS_EXTEND_CONNECTION, Json{{"r", 0}});
                        break;
                    case reconnect:
                        deliver(CommandTypes::COMM_SYS_RECONNECT, Json::object());
                        break;
                    case netDevices:
                        deliver(CommandTypes::COMM_SYS_NET_DEVICES,
                                Json{{"r", 0},
                                     {"netDevices", Json::array({Json{{"id", 100},
                                                                      {"ip", "192.168.1.50"},
                                                                      {"connected", true}}})}});
                        break;
                    }
                    // Only one of the four combinations is refused: a board with keys and a plain
                    // message.
                    const bool believed = authenticated || !keys;
                    // The comparison is with the mode the case started from: Local for the
                    // reconnect, NotConnected otherwise. A believed refusal counts as a change
                    // too, since the mode becomes Blocked.
                    const bool linkChanged =
                        link.connectionMode() != (c.message == reconnect
                                                      ? ConnectionMode::Local
                                                      : ConnectionMode::NotConnected);
                    const bool moved = link.address() != known;
                    const std::string label = std::string(c.name) + ", " + nameOf(road) +
                                              (keys ? ", keys" : ", no keys") +
                                              (authenticated ? ", authenticated" : ", plain");
                    EXPECT_EQ(linkChanged, believed) << label;
                    // Extend and reconnect say nothing of where the board is, so the address must
                    // stay even when they are believed.
                    if (c.message != extend && c.message != reconnect)
                        EXPECT_EQ(moved, believed) << label;
                    else
                        EXPECT_FALSE(moved) << label;
                }
            }
        }
    }
}

TEST_F(BoardLinkKeeperRepliesTest,
       ABoardsKeysVouchForThatBoardAloneAndItsMainBoardsListsForItsBuilding) {
    // authenticated tells whether the sender's message verified, viaList picks a device list
    // instead of a ping, and fromMain decides which of the two boards sends and which is the
    // target. moves is the expected outcome for the target's address and its local link alike.
    struct Case {
        const char* what;
        bool senderKeys, authenticated, viaList, fromMain, moves;
    };
    // The target always holds keys.
    const Case cases[] = {
        // Passes only when the named board is checked, not the sender.
        {"plain ping of a keyless board naming it", false, false, false, true, false},
        {"ping authenticated under another board", true, true, false, true, false},
        {"the main board's authenticated device list", true, true, true, true, true},
        {"the main board's plain device list", false, false, true, true, false},
        {"another board's authenticated device list", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        for (const Road road : {Road::router, Road::keeper}) {
            test::LinkWorld fresh;
            // Sender and target are always different boards. In the last row the roles turn round:
            // the dependent board lists the main one, and its authenticated list has no say over
            // it.
            KnxDevice& target = c.fromMain ? fresh.dependent() : fresh.main();
            KnxDevice& sender = c.fromMain ? fresh.main() : fresh.dependent();
            test::giveKeys(fresh.session(target));
            if (c.senderKeys) test::giveKeys(fresh.session(sender));
            const QHostAddress known(QStringLiteral("10.0.0.1"));
            fresh.session(target).setBoardAddress(known);
            const MessageOrigin origin{.sender = boardAddress,
                                       .fromMqtt = false,
                                       .authenticated = c.authenticated,
                                       .mqttConnection = {}};
            if (c.viaList)
                handOn(fresh, road, sender, CommandTypes::COMM_SYS_NET_DEVICES,
                       Json{{"r", 0},
                            {"netDevices", Json::array({Json{{"id", target.id},
                                                             {"ip", "192.168.1.77"},
                                                             {"connected", true}}})}},
                       origin);
            else
                handOn(fresh, road, sender, CommandTypes::COMM_SYS_PING, ping(0, target.uid),
                       origin);
            EXPECT_EQ(fresh.session(target).address() != known, c.moves)
                << c.what << ", " << nameOf(road);
            // A dependent board's link comes up on a believed local ping without any accepted
            // login, so a link that stays down in the ping rows means the ping was refused, not
            // that a login was lacking.
            EXPECT_EQ(fresh.session(target).localUp(), c.moves) << c.what << ", " << nameOf(road);
        }
    }
}

// The state is compared as a whole, so a reply that changes something it shouldn't fails its row
// even when the expected effect is there.
struct BoardState {
    bool brokerUp;
    bool blocked;
    int serverSilentTicks;
    // The board's tick read at the reply; none: none was reported, and the count starts then.
    std::optional<std::int64_t> boardTick;
    // The name from the origin's mqttConnection. It is recorded by an accepted login and by an
    // ordinary ping, and stays empty for the other replies in the table.
    std::string brokerConnection;
    std::size_t mqttLogins;
    friend bool operator==(const BoardState&, const BoardState&) = default;
    // GoogleTest finds this by argument-dependent lookup and uses it to print both states when a
    // row fails, instead of a dump of raw bytes.
    friend void PrintTo(const BoardState& s, std::ostream* out) {
        *out << "broker " << s.brokerUp << " blocked " << s.blocked << " silent "
             << s.serverSilentTicks << " tick "
             << (s.boardTick ? std::to_string(*s.boardTick) : std::string("none")) << " via '"
             << s.brokerConnection << "' logins " << s.mqttLogins;
    }
};

// Each session reply that only comes through the kBrokerOrigin, on a main board that was silent for
// three ticks, blocked nowhere and linked nowhere.
TEST(BrokerSessionReplies, EachActsOnTheBoardsBrokerLink) {
    // A silent count of 3 in the expected state means the reply was no sign of life (refusal, not
    // valid, unreadable, new login due); 0 means it was. The extend row shows that this is apart
    // from the link: it resets the count and lifts the block, but leaves brokerUp false. The
    // device not valid row blocks the board without any result in the body.
    const struct {
        const char* name;
        CommandTypes type;
        const char* body;
        std::function<void(BoardSession&)> before;
        BoardState after;
    } cases[] = {
        {"login accepted",
         CommandTypes::COMM_MQTT_LOGIN,
         R"({"r":0,"tick":77,"dv":2,"uv":4})",
         {},
         {true, false, 0, 77, "Halvoro", 0}},
        {"login refused",
         CommandTypes::COMM_MQTT_LOGIN,
         R"({"r":5,"tick":77})",
         {},
         {false, false, 3, std::nullopt, "", 0}},
        {"ping, neither link up: logs in through the broker",
         CommandTypes::COMM_MQTT_PING,
         R"({"r":0,"tick":9,"id":1,"dv":1,"uv":3})",
         {},
         {true, false, 0, 9, "Halvoro", 1}},
        {"ping while a new login is due: only the login",
         CommandTypes::COMM_MQTT_PING,
         R"({"r":0,"tick":9,"id":1,"dv":1,"uv":3})",
         [](BoardSession& session) { session.requireNewLogin(); },
         {false, false, 3, std::nullopt, "", 1}},
        {"reconnect: the main board's broker link goes down and it logs in again",
         CommandTypes::COMM_MQTT_RECONNECT,
         R"({"r":0,"tick":5})",
         [](BoardSession& session) { session.setBrokerUp(true); },
         {false, false, 0, 5, "", 1}},
        {"extend: the link is alive",
         CommandTypes::COMM_MQTT_EXTEND_CONNECTION,
         R"({"r":0,"tick":6})",
         [](BoardSession& session) { session.setBlocked(true); },
         {false, false, 0, 6, "", 0}},
        {"user not valid",
         CommandTypes::COMM_MQTT_USER_NOT_VALID,
         R"({"r":0})",
         {},
         {false, true, 3, std::nullopt, "", 0}},
        {"device not valid",
         CommandTypes::COMM_MQTT_DEVICE_NOT_VALID,
         R"({})",
         {},
         {false, true, 3, std::nullopt, "", 0}},
        {"unreadable reply: nothing",
         CommandTypes::COMM_MQTT_PING,
         R"({"r":"zero"})",
         {},
         {false, false, 3, std::nullopt, "", 0}},
    };
    for (const auto& c : cases) {
        test::LinkWorld world;
        KnxDevice& board = world.main();
        BoardSession& session = world.session(board);
        for (int tick = 0; tick < 3; ++tick)
            session.countSilence();
        // Runs after the silent ticks and before the reply. Rows that need no preparation hold an
        // empty std::function, and calling that would throw.
        if (c.before) c.before(session);
        MessageOrigin origin;
        origin.fromMqtt = true;
        origin.mqttConnection = "Halvoro";
        world.link().handleBrokerCommand(board, c.type, parseJson(c.body), origin);
        // As the next kBrokerOrigin frame carries it: the reported tick, else a count from now.
        const std::int64_t repliedAt = world.clock.nowMs();
        const std::int64_t tick = session.configTick(repliedAt);
        const std::optional<std::int64_t> reported =
            tick == repliedAt ? std::nullopt : std::optional(tick);
        world.clock.advance(200); // past the board login that follows a kBrokerOrigin login
        // Only COMM_MQTT_LOGIN is counted here. The board login that the wait lets through is of
        // another type, which is why the accepted login expects 0.
        const BoardState now{
            session.brokerUp(),          session.blocked(),
            session.serverSilentTicks(), reported,
            session.brokerConnection(),  world.sent.count(CommandTypes::COMM_MQTT_LOGIN)};
        EXPECT_EQ(now, c.after) << c.name;
    }
}

} // namespace
