/*
 * Feeds session replies marked as coming through the broker to the authentication handler, one per
 * case, and compares the main board's link state afterwards with an expected snapshot. A case gets
 * its own world, so no clock, command or board state leaks into the next. Inside a case the order
 * matters: the board is made silent, the optional step changes it, the reply is handled, and the
 * clock moves on before the snapshot is taken, because a login may still follow the reply.
 */
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/services/AuthenticationManagement.h"
#include "core/services/ServiceManager.h"
#include "testkit/LinkWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;

namespace {

using T = CommandTypes;

// Compared as a whole, so a case also fails when a reply changes something it should have left
// alone. The login count comes from the commands sent, the other fields from the board.
struct BoardState {
    bool serverConnected;
    bool userBlocked;
    int serverSilentTicks;
    std::int64_t boardTick;
    std::string mqttClientName;
    std::size_t mqttLogins;
    friend bool operator==(const BoardState&, const BoardState&) = default;
    // GoogleTest finds this through the argument's type and prints both snapshots with it when a
    // comparison fails.
    friend void PrintTo(const BoardState& s, std::ostream* out) {
        *out << "server " << s.serverConnected << " blocked " << s.userBlocked << " silent "
             << s.serverSilentTicks << " tick " << s.boardTick << " via '" << s.mqttClientName
             << "' logins " << s.mqttLogins;
    }
};

// Each session reply that only comes through the broker, on a main board that was silent for
// three ticks, blocked nowhere and linked nowhere.
TEST(BrokerSessionReplies, EachActsOnTheBoardsBrokerLink) {
    // The values in after follow the field order of BoardState. A silent count of 3 with tick 0
    // means the reply was not taken as a sign of life: the refused login carries tick 77, yet the
    // board keeps 0. Steps in before set the opposite of what is expected, such as a blocked user
    // that the extend reply must unblock.
    const struct {
        const char* name;
        T type;
        const char* body;
        std::function<void(KnxDevice&)> before;
        BoardState after;
    } cases[] = {
        {"login accepted",
         T::COMM_MQTT_LOGIN,
         R"({"r":0,"tick":77,"dv":2,"uv":4})",
         {},
         {true, false, 0, 77, "Halvoro", 0}},
        {"login refused",
         T::COMM_MQTT_LOGIN,
         R"({"r":5,"tick":77})",
         {},
         {false, false, 3, 0, "", 0}},
        {"ping, neither link up: logs in through the broker",
         T::COMM_MQTT_PING,
         R"({"r":0,"tick":9,"id":1,"dv":1,"uv":3})",
         {},
         {true, false, 0, 9, "Halvoro", 1}},
        {"ping while a new login is due: only the login",
         T::COMM_MQTT_PING,
         R"({"r":0,"tick":9,"id":1,"dv":1,"uv":3})",
         [](KnxDevice& board) { board.markNewEncryptionLoginRequired(); },
         {false, false, 3, 0, "", 1}},
        {"reconnect: the main board's broker link goes down and it logs in again",
         T::COMM_MQTT_RECONNECT,
         R"({"r":0,"tick":5})",
         [](KnxDevice& board) { board.setServerConnected(true); },
         {false, false, 0, 5, "", 1}},
        {"extend: the link is alive",
         T::COMM_MQTT_EXTEND_CONNECTION,
         R"({"r":0,"tick":6})",
         [](KnxDevice& board) { board.setUserBlocked(true); },
         {false, false, 0, 6, "", 0}},
        {"user not valid",
         T::COMM_MQTT_USER_NOT_VALID,
         R"({"r":0})",
         {},
         {false, true, 3, 0, "", 0}},
        {"device not valid",
         T::COMM_MQTT_DEVICE_NOT_VALID,
         R"({})",
         {},
         {false, true, 3, 0, "", 0}},
        {"unreadable reply: nothing",
         T::COMM_MQTT_PING,
         R"({"r":"zero"})",
         {},
         {false, false, 3, 0, "", 0}},
    };
    for (const auto& c : cases) {
        test::LinkWorld world;
        KnxDevice& board = world.main();
        // Not zero, so that a reset to 0 can be told from a reply that left the count alone.
        board.serverSilentTicks = 3;
        if (c.before) c.before(board);
        MessageOrigin origin;
        origin.fromMqtt = true;
        // An accepted login must leave this name on the board as its mqttClientName.
        origin.mqttConnection = "Halvoro";
        world.app().serviceManager.authenticationManagement.handleBrokerCommand(
            board, test::receivedOf(c.type), c.body, origin);
        world.clock.advance(200); // past the board login that follows a broker login
        const BoardState now{board.serverConnected,   board.userBlocked,
                             board.serverSilentTicks, board.boardTick,
                             board.mqttClientName,    world.sent.count(T::COMM_MQTT_LOGIN)};
        EXPECT_EQ(now, c.after) << c.name;
    }
}

} // namespace
