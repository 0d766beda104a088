#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/services/ServiceManager.h"
#include "testkit/CommandTypesPrinter.h"
#include "testkit/LinkWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

constexpr auto LOGIN = CommandTypes::COMM_SYS_LOGIN;
const QHostAddress boardAddress(QStringLiteral("192.168.1.50"));
const MessageOrigin local{
    .sender = boardAddress, .fromMqtt = false, .authenticated = false, .mqttConnection = {}};
const MessageOrigin broker{
    .sender = {}, .fromMqtt = true, .authenticated = false, .mqttConnection = {}};

class AuthenticationTest : public ::testing::Test {
protected:
    void receive(CommandTypes type, const Json& body, const MessageOrigin& origin = local,
                 KnxDevice* board = nullptr) {
        handlers.handleCommand(board ? *board : world.main(), test::receivedOf(type), body, origin);
    }
    static Json loginReply(std::int64_t r, std::int64_t uv = 3) {
        return {{"r", r},     {"boardId", "HV-MAIN-1"}, {"sv", 12}, {"dv", 4}, {"uv", uv},
                {"tick", 900}};
    }
    static Json ping(std::int64_t r = 0, const std::string& boardId = "HV-MAIN-1") {
        return {{"r", r},  {"boardId", boardId}, {"dv", 4},
                {"uv", 3}, {"connType", 3},      {"signal", 70}};
    }

    test::LinkWorld world;
    AuthenticationManagement& handlers = world.app().serviceManager.authenticationManagement;
};

TEST_F(AuthenticationTest, LocalLoginOpensTheLocalLinkAndAsksForStates) {
    KnxDevice& board = world.main();
    board.setServerConnected(true);
    ASSERT_EQ(board.connectionMode, ConnectionMode::Internet);
    std::string loggedIn;
    handlers.onLogin = [&loggedIn](const std::string& boardId) { loggedIn = boardId; };
    Json reply = loginReply(0, 5);
    reply["isLinked"] = 0;
    reply["location"] = {{"valid", 1}, {"latitude", 35.7}, {"longitude", 51.4}};

    receive(LOGIN, reply);

    EXPECT_EQ(loggedIn, "HV-MAIN-1");
    EXPECT_EQ(board.connectionMode, ConnectionMode::Local);
    EXPECT_TRUE(board.loginAccepted);
    EXPECT_EQ(board.ip, boardAddress);
    EXPECT_EQ(board.reportedSv, 12);
    EXPECT_EQ(board.reportedDv, 4);
    EXPECT_FALSE(board.isLinked);
    EXPECT_EQ(world.building().uv, 5);
    EXPECT_EQ(world.building().usersVersion, 3) << "the server's version stays";
    ASSERT_TRUE(world.building().locationValid);
    EXPECT_DOUBLE_EQ(world.building().location->latitude, 35.7);
    world.clock.advance(999);
    EXPECT_TRUE(world.sent.all.empty());
    world.clock.advance(1);
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_BR_GET_ALL_ITEM_STATES), 1u);
    world.clock.advance(1999);
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_SYS_NET_DEVICES), 0u);
    world.clock.advance(1);
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_SYS_NET_DEVICES), 1u);
}

TEST_F(AuthenticationTest, BrokerLoginOpensTheBrokerLinkOnly) {
    KnxDevice& board = world.main();
    board.setUserBlocked(true);
    receive(LOGIN, loginReply(0), broker);
    EXPECT_EQ(board.connectionMode, ConnectionMode::Internet);
    EXPECT_FALSE(board.loginAccepted);
    EXPECT_EQ(board.boardTick, 900);
    EXPECT_EQ(board.boardTickAt, world.clock.nowMs());
    world.clock.advance(5000);
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_BR_GET_ALL_ITEM_STATES), 1u);
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_SYS_NET_DEVICES), 0u);
}

TEST_F(AuthenticationTest, RefusedLogin) {
    struct Case {
        std::int64_t r, uv;
        bool ipTaken, loginAccepted, loginAgain;
    };
    const Case cases[] = {
        {5, 3, false, false, true}, // same users version: withdrawn and tried again
        {5, 2, false, true, true},  // older users list on the board
        {6, 3, true, true, false},
        {6, 2, true, true, true},
    };
    for (const Case& c : cases) {
        test::LinkWorld fresh;
        AuthenticationManagement& freshHandlers =
            fresh.app().serviceManager.authenticationManagement;
        KnxDevice& board = fresh.main();
        board.loginAccepted = true;
        freshHandlers.handleCommand(board, test::receivedOf(LOGIN), loginReply(c.r, c.uv), local);
        EXPECT_EQ(board.connectionMode, ConnectionMode::Blocked) << c.r << "/" << c.uv;
        EXPECT_EQ(board.ip == boardAddress, c.ipTaken) << c.r << "/" << c.uv;
        EXPECT_EQ(board.loginAccepted, c.loginAccepted) << c.r << "/" << c.uv;
        const auto logins = fresh.sent.of(LOGIN);
        EXPECT_EQ(logins.size(), c.loginAgain ? 1u : 0u) << c.r << "/" << c.uv;
        for (const auto& login : logins)
            EXPECT_EQ(login.forcedTo, ConnectionMode::Local);
    }
}

TEST_F(AuthenticationTest, RefusalsOverTheBrokerAskAgainNoFasterThanTheLocalSpacing) {
    for (int i = 0; i < 5; ++i)
        receive(LOGIN, loginReply(5), broker);
    EXPECT_EQ(world.sent.of(LOGIN).size(), 1u);
    world.clock.advance(4000);
    receive(LOGIN, loginReply(5), broker);
    EXPECT_EQ(world.sent.of(LOGIN).size(), 2u);
}

TEST_F(AuthenticationTest, OtherLoginResultsAndUnknownBoardsChangeNothing) {
    int logins = 0;
    handlers.onLogin = [&logins](const std::string&) { ++logins; };
    receive(LOGIN, loginReply(3));
    Json stranger = loginReply(0);
    stranger["boardId"] = "NOT-OURS";
    receive(LOGIN, stranger);
    receive(LOGIN, Json{{"r", 0}, {"uv", "three"}});
    EXPECT_EQ(logins, 1) << "the uploader hears of any accepted login";
    EXPECT_EQ(world.main().connectionMode, ConnectionMode::NotConnected);
    EXPECT_TRUE(world.main().ip.isNull());
}

TEST_F(AuthenticationTest, InvalidCertificateStartsTheServiceOncePerBoard) {
    struct Case {
        Json certValid;
        int started;
    };
    const Case cases[] = {{"FALSE", 1}, {" 0 ", 1}, {0, 1}, {false, 1},
                          {"yes", 0},   {true, 0},  {1, 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        test::LinkWorld fresh;
        AuthenticationManagement& freshHandlers =
            fresh.app().serviceManager.authenticationManagement;
        int started = 0;
        // As the service does once its preparation ended.
        freshHandlers.prepareDeviceCert = [&started](KnxDevice& board) {
            ++started;
            board.deviceCertAttempted = true;
        };
        Json reply = loginReply(0);
        reply["certValid"] = c.certValid;
        freshHandlers.handleCommand(fresh.main(), test::receivedOf(LOGIN), reply, local);
        freshHandlers.handleCommand(fresh.main(), test::receivedOf(LOGIN), reply, local);
        EXPECT_EQ(started, c.started) << c.certValid.dump();
    }
}

TEST_F(AuthenticationTest, PingWhileANewLoginIsDueOnlyLogsIn) {
    KnxDevice& board = world.main();
    board.loginAccepted = true;
    board.setNetworkConnected(true);
    board.markNewEncryptionLoginRequired();
    receive(CommandTypes::COMM_SYS_PING, ping());
    EXPECT_EQ(world.sent.count(LOGIN), 1u);
    EXPECT_FALSE(board.networkConnected);
    EXPECT_EQ(board.reportedDv, 0) << "nothing else of the ping is taken";
    EXPECT_TRUE(board.ip.isNull());
    EXPECT_FALSE(board.newEncryptionLoginRequired);
}

TEST_F(AuthenticationTest, Ping) {
    struct Case {
        const char* name;
        bool dependent, fromMqtt, loginAccepted, network, server;
        bool networkAfter, serverAfter;
        std::size_t logins, userPings;
    };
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
        AuthenticationManagement& freshHandlers =
            fresh.app().serviceManager.authenticationManagement;
        KnxDevice& board = c.dependent ? fresh.dependent() : fresh.main();
        board.loginAccepted = c.loginAccepted;
        board.setNetworkConnected(c.network);
        board.setServerConnected(c.server);
        board.localSilentTicks = 3;
        board.serverSilentTicks = 3;
        const MessageOrigin origin = c.fromMqtt ? broker : local;
        freshHandlers.handleCommand(board,
                                    test::receivedOf(CommandTypes::COMM_DEVICE_LOCAL_UPDATE_PING),
                                    ping(0, board.uid), origin);
        EXPECT_EQ(board.networkConnected, c.networkAfter) << c.name;
        EXPECT_EQ(board.serverConnected, c.serverAfter) << c.name;
        EXPECT_EQ(c.fromMqtt ? board.serverSilentTicks : board.localSilentTicks, 0) << c.name;
        EXPECT_EQ(board.reportedDv, 4) << c.name;
        EXPECT_EQ(fresh.building().uv, 3) << c.name;
        EXPECT_EQ(board.connType, c.fromMqtt ? 3 : 0) << c.name;
        EXPECT_EQ(board.ip == boardAddress, !c.fromMqtt) << c.name;
        EXPECT_EQ(fresh.sent.count(LOGIN), c.logins) << c.name;
        const auto userPings = fresh.sent.of(CommandTypes::COMM_SYS_USER_PING);
        EXPECT_EQ(userPings.size(), c.userPings) << c.name;
        for (const auto& sent : userPings)
            EXPECT_EQ(sent.forcedTo, ConnectionMode::Internet);
    }
}

TEST_F(AuthenticationTest, PingSpeaksForTheBoardItNames) {
    world.dependent().loginAccepted = true;
    receive(CommandTypes::COMM_SYS_PING, ping(0, "HV-MAIN-2"));
    EXPECT_TRUE(world.dependent().networkConnected);
    EXPECT_FALSE(world.main().networkConnected);
    receive(CommandTypes::COMM_SYS_PING, ping(0, "NOT-OURS"));
    receive(CommandTypes::COMM_SYS_PING, ping(-1));
    receive(CommandTypes::COMM_SYS_PING, Json{{"r", 0}, {"dv", "four"}});
    EXPECT_EQ(world.main().reportedDv, 0);
    EXPECT_TRUE(world.sent.all.empty());
}

TEST_F(AuthenticationTest, ExtendConnectionAndReconnect) {
    KnxDevice& board = world.main();
    board.localSilentTicks = 4;
    receive(CommandTypes::COMM_SYS_EXTEND_CONNECTION, Json{{"r", 1}});
    EXPECT_EQ(board.localSilentTicks, 4);
    receive(CommandTypes::COMM_SYS_EXTEND_CONNECTION, Json{{"r", "0"}});
    receive(CommandTypes::COMM_SYS_EXTEND_CONNECTION, Json{{"r", 0}});
    EXPECT_EQ(board.localSilentTicks, 0);
    EXPECT_EQ(board.connectionMode, ConnectionMode::Local);

    board.setServerConnected(true);
    receive(CommandTypes::COMM_SYS_RECONNECT, Json::object(), broker);
    EXPECT_EQ(board.connectionMode, ConnectionMode::NotConnected);
    const auto logins = world.sent.of(LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].forcedTo, ConnectionMode::Internet);
}

TEST_F(AuthenticationTest, NetworkDevicesPlaceTheBuildingsBoards) {
    KnxDevice& main = world.main();
    KnxDevice& dependent = world.dependent();
    KnxDevice& follower = world.follower();
    main.ip = QHostAddress(QStringLiteral("10.0.0.1"));
    dependent.ip = QHostAddress(QStringLiteral("10.0.0.2"));
    follower.ip = QHostAddress(QStringLiteral("10.0.0.3"));
    const Json reply = {
        {"r", 0},
        {"netDevices",
         Json::array({Json{{"id", 100}, {"ip", "10.0.0.9"}, {"connected", true}},
                      Json{{"id", 102}, {"ip", "0.0.0.0"}, {"connected", false}}, nullptr})},
        {"netItems", Json::array({Json{{"id", test::LinkWorld::dependentLightId},
                                       {"ip", "10.0.0.7"},
                                       {"connected", true}}})}};
    receive(CommandTypes::COMM_SYS_NET_DEVICES, reply);
    EXPECT_EQ(main.ip, QHostAddress(QStringLiteral("10.0.0.9")));
    EXPECT_TRUE(main.networkConnected);
    EXPECT_EQ(dependent.ip, QHostAddress(QStringLiteral("10.0.0.7"))) << "through its item";
    EXPECT_TRUE(dependent.networkConnected);
    EXPECT_EQ(follower.ip, QHostAddress(QStringLiteral("10.0.0.3")))
        << "not listed, but anyone can send a list that leaves a board out: address kept";
    receive(CommandTypes::COMM_SYS_NET_DEVICES, reply,
            MessageOrigin{.sender = boardAddress,
                          .fromMqtt = false,
                          .authenticated = true,
                          .mqttConnection = {}});
    EXPECT_TRUE(follower.ip.isNull()) << "not listed in a list that verified: address forgotten";
    EXPECT_FALSE(follower.networkConnected);
}

TEST_F(AuthenticationTest, RepliesForScreensGoToTheirSlots) {
    Json time, location, search;
    receive(CommandTypes::COMM_SYS_GET_TIME, Json{{"r", 0}});
    handlers.handleSearchBoardCommand(Json{{"uid", "X"}});
    handlers.onTime = [&time](const Json& reply) { time = reply; };
    handlers.onLocation = [&location](const Json& reply) { location = reply; };
    handlers.onSearchBoard = [&search](const Json& reply) { search = reply; };
    receive(CommandTypes::COMM_SYS_GET_TIME, Json{{"r", 0}, {"h", 9}});
    receive(CommandTypes::COMM_SYS_SET_LOCATION, Json{{"r", 0}, {"lat", 1}});
    receive(CommandTypes::COMM_SYS_RELOAD_DATABASE, Json{{"r", 0}});
    handlers.handleSearchBoardCommand(Json{{"uid", "Y"}});
    EXPECT_EQ(time["h"], 9);
    EXPECT_EQ(location["lat"], 1);
    EXPECT_EQ(search["uid"], "Y");
}

// A board that holds keys believes only authenticated messages about its link; a board without
// keys keeps believing plain ones.
TEST_F(AuthenticationTest, OnlyAuthenticatedMessagesChangeTheLinkOfABoardWithKeys) {
    enum Message { loginOk, loginRefused, pingLocal, extend, reconnect, netDevices };
    struct Case {
        const char* name;
        Message message;
    };
    const Case cases[] = {{"login accepted", loginOk}, {"login refused (6)", loginRefused},
                          {"ping", pingLocal},         {"extend connection", extend},
                          {"reconnect", reconnect},    {"network devices", netDevices}};
    for (const Case& c : cases) {
        for (const bool keys : {false, true}) {
            for (const bool authenticated : {false, true}) {
                test::LinkWorld fresh;
                AuthenticationManagement& freshHandlers =
                    fresh.app().serviceManager.authenticationManagement;
                KnxDevice& board = fresh.main();
                if (keys) test::giveKeys(board);
                board.loginAccepted = true;
                const QHostAddress known(QStringLiteral("10.0.0.1"));
                board.ip = known;
                if (c.message == reconnect) board.setNetworkConnected(true);
                const MessageOrigin origin{.sender = boardAddress,
                                           .fromMqtt = false,
                                           .authenticated = authenticated,
                                           .mqttConnection = {}};
                const auto deliver = [&](CommandTypes type, const Json& body) {
                    freshHandlers.handleCommand(board, test::receivedOf(type), body, origin);
                };
                switch (c.message) {
                case loginOk:
                    deliver(LOGIN, loginReply(0));
                    break;
                case loginRefused:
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
                const bool believed = authenticated || !keys;
                const bool linkChanged =
                    board.connectionMode !=
                    (c.message == reconnect ? ConnectionMode::Local : ConnectionMode::NotConnected);
                const bool moved = board.ip != known;
                const std::string label = std::string(c.name) + (keys ? ", keys" : ", no keys") +
                                          (authenticated ? ", authenticated" : ", plain");
                EXPECT_EQ(linkChanged, believed) << label;
                if (c.message != extend && c.message != reconnect)
                    EXPECT_EQ(moved, believed) << label;
                else
                    EXPECT_FALSE(moved) << label;
            }
        }
    }
}

TEST_F(AuthenticationTest, ABoardsKeysVouchForThatBoardAloneAndItsMainBoardsListsForItsBuilding) {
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
        test::LinkWorld fresh;
        AuthenticationManagement& freshHandlers =
            fresh.app().serviceManager.authenticationManagement;
        KnxDevice& target = c.fromMain ? fresh.dependent() : fresh.main();
        KnxDevice& sender = c.fromMain ? fresh.main() : fresh.dependent();
        test::giveKeys(target);
        if (c.senderKeys) test::giveKeys(sender);
        const QHostAddress known(QStringLiteral("10.0.0.1"));
        target.ip = known;
        const MessageOrigin origin{.sender = boardAddress,
                                   .fromMqtt = false,
                                   .authenticated = c.authenticated,
                                   .mqttConnection = {}};
        if (c.viaList)
            freshHandlers.handleCommand(
                sender, test::receivedOf(CommandTypes::COMM_SYS_NET_DEVICES),
                Json{{"r", 0},
                     {"netDevices",
                      Json::array(
                          {Json{{"id", target.id}, {"ip", "192.168.1.77"}, {"connected", true}}})}},
                origin);
        else
            freshHandlers.handleCommand(sender, test::receivedOf(CommandTypes::COMM_SYS_PING),
                                        ping(0, target.uid), origin);
        EXPECT_EQ(target.ip != known, c.moves) << c.what;
        EXPECT_EQ(target.networkConnected, c.moves) << c.what;
    }
}

} // namespace
