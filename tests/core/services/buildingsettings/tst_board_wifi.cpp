// A board's Wi-Fi as the settings ask it: which replies the screen takes, when a typed network
// may be sent, the two sends (local, then the broker) of each request, the administrator's
// right, and the whole road over loopback UDP and a real broker to the simulated board, which
// joins its own networks, with the pass phrase kept out of every log line.
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/protocol/CommandTypes.h"
#include "core/protocol/system/COMM_SYS_WIFI_INFO.h"
#include "core/services/buildingsettings/BoardWifiService.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "testkit/CapturedLog.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

COMM_SYS_WIFI_INFO wifiReplyOf(const char* text) {
    return COMM_SYS_WIFI_INFO::fromJson(Json::parse(text));
}

std::vector<std::string> wifiNames(const BoardWifiState& state) {
    std::vector<std::string> names;
    for (const WifiItem& network : state.networks)
        names.push_back(network.ssid);
    return names;
}

} // namespace

// Only the watched board's reply counts; an appending one adds its networks and leaves the rest.
TEST(BoardWifiReply, TheWatchedBoardsReplyReplacesOrAppends) {
    const char* full = R"({"mac":"AA:BB","connected":true,"ssid":"Home","pass":"p4ss-word",
        "list":[{"ssid":"Home","isSecure":true,"signal":-40},{"ssid":"Cafe","isSecure":false,"signal":-90}]})";
    const char* more = R"({"mac":"CC","connected":false,"ssid":"Other","pass":"x","append":true,
        "list":[{"ssid":"Far","isSecure":true,"signal":-99}]})";
    const struct {
        const char* name;
        const char* reply;
        std::int64_t from;
        bool taken;
        std::vector<std::string> networks;
        std::optional<std::string> ssid;
        bool connected;
    } cases[] = {
        {"another board", full, 7, false, {"Old"}, std::nullopt, false},
        {"full reply", full, 100, true, {"Home", "Cafe"}, "Home", true},
        {"appended page", more, 100, true, {"Old", "Far"}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardWifiState state;
        state.networks.push_back({.isSecure = false, .ssid = "Old", .signal = -50});
        KnxDevice from;
        from.id = c.from;
        EXPECT_EQ(takeWifiReply(state, wifiReplyOf(c.reply), from, 100), c.taken);
        EXPECT_EQ(wifiNames(state), c.networks);
        EXPECT_EQ(state.connectedSsid, c.ssid);
        EXPECT_EQ(state.connected, c.connected);
    }
    BoardWifiState state;
    KnxDevice main;
    main.id = 100;
    takeWifiReply(state, wifiReplyOf(full), main, 100);
    EXPECT_EQ(state.mac, "AA:BB");
    EXPECT_EQ(state.defaultSsid, "Home");
    EXPECT_EQ(state.defaultPassword, "p4ss-word");
}

// A secured mode other than Auto needs 8 characters of pass phrase; the main board's settings
// need nothing typed.
TEST(BoardWifiEntry, CanContinueFollowsTheModeAndTheLength) {
    using S = WifiSecurity;
    const struct {
        const char* ssid;
        const char* password;
        S security;
        bool useMain;
        bool canContinue;
    } cases[] = {
        {"", "", S::WIFI_AUTH_AUTO, true, true},
        {"", "12345678", S::WIFI_AUTH_AUTO, false, false},
        {"Home", "", S::WIFI_AUTH_AUTO, false, true},
        {"Home", "", S::WIFI_AUTH_OPEN, false, true},
        {"Home", "1234567", S::WIFI_AUTH_WPA2_PSK, false, false},
        {"Home", "12345678", S::WIFI_AUTH_WPA2_PSK, false, true},
        {"Home", "", S::WIFI_AUTH_WEP, false, false},
        // Eight characters, more bytes.
        {"Home", "رمزعبور۱", S::WIFI_AUTH_WPA3_PSK, false, true},
        {"Home", "رمزعبور", S::WIFI_AUTH_WPA3_PSK, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ssid) + "/" + c.password);
        EXPECT_EQ(canContinue({.ssid = c.ssid,
                               .password = c.password,
                               .security = c.security,
                               .useMainSettings = c.useMain}),
                  c.canContinue);
    }
}

namespace {

struct WifiRequests : ::testing::Test {
    test::ItemWorld world;
    BoardWifiService& wifi() { return world.app.app.buildingSettings().wifi(); }
    test::SentCommands& sent() { return world.app.sent; }
    void SetUp() override { world.building().isAdmin = true; }
    KnxDevice& other() { return world.otherBoard(); }
    // The links each command of `type` was forced to, in order, with its board.
    std::vector<std::pair<std::int64_t, std::optional<ConnectionMode>>> routes(CommandTypes type) {
        std::vector<std::pair<std::int64_t, std::optional<ConnectionMode>>> out;
        for (const auto& one : sent().of(type))
            out.emplace_back(one.device ? one.device->id : -1, one.forcedTo);
        return out;
    }
};

constexpr auto kWifiLocal = ConnectionMode::Local;
constexpr auto kWifiBroker = ConnectionMode::Internet;

} // namespace

TEST_F(WifiRequests, EachRequestGoesLocalThenOverTheBroker) {
    const std::int64_t main = world.mainBoard().id;
    ASSERT_TRUE(wifi().askState(world.building()));
    EXPECT_EQ(routes(CommandTypes::COMM_SYS_WIFI_INFO),
              (decltype(routes({})){{main, kWifiLocal}, {main, kWifiBroker}}));
    ASSERT_TRUE(wifi().disconnect(world.building()));
    const auto disconnects = sent().of(CommandTypes::COMM_SYS_WIFI_DISCONNECT);
    ASSERT_EQ(disconnects.size(), 2u);
    EXPECT_EQ(disconnects[0].json.value("uid", ""), world.mainBoard().uid);
    EXPECT_EQ(routes(CommandTypes::COMM_SYS_WIFI_DISCONNECT),
              (decltype(routes({})){{main, kWifiLocal}, {main, kWifiBroker}}));

    // Another board: to it, then the same word to the main board, each both ways.
    ASSERT_TRUE(wifi().connectBoard(other(),
                                    {.ssid = "Home",
                                     .password = "12345678",
                                     .security = WifiSecurity::WIFI_AUTH_WPA2_PSK,
                                     .useMainSettings = false},
                                    &world.mainBoard()));
    EXPECT_EQ(routes(CommandTypes::COMM_SYS_WIFI_CONNECT),
              (decltype(routes({})){{other().id, kWifiLocal},
                                    {other().id, kWifiBroker},
                                    {main, kWifiLocal},
                                    {main, kWifiBroker}}));
    for (const auto& one : sent().of(CommandTypes::COMM_SYS_WIFI_CONNECT)) {
        EXPECT_EQ(one.json.value("uid", ""), other().uid);
        EXPECT_EQ(one.json.value("auth", -1), 4);
        EXPECT_EQ(one.json.value("sameAsMain", -1), 0);
    }
    EXPECT_EQ(world.building().lastWifiSsid, "Home");
    EXPECT_EQ(world.building().lastWifiPassword, "12345678");

    // Taking the main board's settings tells only the main board.
    sent().all.clear();
    ASSERT_TRUE(wifi().connectBoard(other(), {.useMainSettings = true}, &world.mainBoard()));
    EXPECT_EQ(routes(CommandTypes::COMM_SYS_WIFI_CONNECT),
              (decltype(routes({})){{main, kWifiLocal}, {main, kWifiBroker}}));
    EXPECT_EQ(sent().of(CommandTypes::COMM_SYS_WIFI_CONNECT)[0].json.value("sameAsMain", -1), 1);
}

TEST_F(WifiRequests, OnlyTheAdministratorIsHeard) {
    world.building().isAdmin = false;
    EXPECT_FALSE(wifi().askState(world.building()));
    EXPECT_FALSE(wifi().disconnect(world.building()));
    EXPECT_FALSE(wifi().connectBoard(world.mainBoard(), {.ssid = "Home"}, nullptr));
    EXPECT_TRUE(sent().all.empty());
    EXPECT_TRUE(world.building().lastWifiSsid.empty());
}

TEST_F(WifiRequests, ALaterScreenTakesTheRepliesAndAGoneOneHearsNothing) {
    int first = 0;
    int second = 0;
    auto screen = std::make_unique<QObject>();
    QObject later;
    wifi().onWifiConnected(screen.get(), [&first] { ++first; });
    wifi().onWifiConnected(&later, [&second] { ++second; });
    auto& replies = world.app.app.serviceManager().espManager;
    replies.handleCommand(world.mainBoard(), CommandTypes::COMM_SYS_WIFI_CONNECT, Json{{"r", 0}});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    int infos = 0;
    wifi().onWifiInfo(screen.get(), [&infos](const COMM_SYS_WIFI_INFO&, KnxDevice&) { ++infos; });
    screen.reset();
    replies.handleCommand(
        world.mainBoard(), CommandTypes::COMM_SYS_WIFI_INFO,
        Json::parse(R"({"mac":"","connected":false,"ssid":"","pass":"","list":[]})"));
    EXPECT_EQ(infos, 0);
}

namespace {

struct WifiOnBoard : ::testing::Test {
    test::SimulatedBoardWorld world;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(world.start(test::BoardRoute::UdpWithKeysAndBroker));
        world.app().auth().user->buildings.front()->isAdmin = true;
    }
    Building& building() { return *world.app().auth().user->buildings.front(); }
    BoardWifiService& wifi() { return world.app().buildingSettings().wifi(); }
};

} // namespace

// The board hears the connect first on UDP, then through the broker; it joins, says so, and
// the state read back shows it. No log line, of the app or of the packets, holds the phrase.
TEST_F(WifiOnBoard, AConnectReachesTheBoardBothWaysAndIsNeverLogged) {
    CapturedLog log;
    const std::string phrase = "correct horse";
    QObject screen;
    int joined = 0;
    std::optional<BoardWifiState> seen;
    wifi().onWifiConnected(&screen, [&joined] { ++joined; });
    wifi().onWifiInfo(&screen, [&](const COMM_SYS_WIFI_INFO& reply, KnxDevice& from) {
        BoardWifiState state;
        if (takeWifiReply(state, reply, from, world.board().id)) seen = state;
    });
    ASSERT_TRUE(wifi().connectBoard(world.board(),
                                    {.ssid = "Halvoro-Home",
                                     .password = phrase,
                                     .security = WifiSecurity::WIFI_AUTH_WPA2_PSK,
                                     .useMainSettings = false},
                                    nullptr));
    const auto& heard = world.simulator->wifi().connectsHeard();
    // The board answers each copy; one answer is enough for the client.
    ASSERT_TRUE(test::waitUntil([&] { return heard.size() == 2 && joined > 0; }));
    EXPECT_FALSE(heard[0].viaBroker);
    EXPECT_TRUE(heard[1].viaBroker);
    EXPECT_EQ(heard[0].body.value("pass", ""), phrase);
    EXPECT_EQ(heard[1].body.value("auth", -1), 4);
    EXPECT_TRUE(world.simulator->wifi().connected());

    ASSERT_TRUE(wifi().askState(building()));
    ASSERT_TRUE(test::waitUntil([&] { return seen.has_value(); }));
    EXPECT_TRUE(seen->connected);
    EXPECT_EQ(seen->connectedSsid, "Halvoro-Home");
    EXPECT_EQ(wifiNames(*seen), (std::vector<std::string>{"Halvoro-Home", "Cafe Open", "Faint"}));

    // A disconnect's answer has the state asked again by itself.
    seen.reset();
    ASSERT_TRUE(wifi().disconnect(building()));
    ASSERT_TRUE(test::waitUntil([&] { return seen && !seen->connected; }));
    EXPECT_FALSE(world.simulator->wifi().connected());

    const QString lines = log.text();
    EXPECT_FALSE(lines.isEmpty());
    EXPECT_FALSE(lines.contains(QString::fromStdString(phrase)));
}

} // namespace halvoro
