/*
 * Pins down the login, ping, keep-alive, reconnect and discovery messages: their exact JSON, their
 * command type and whether they are encrypted. Commands are written through toJsonSentBy, and
 * replies are read by readBack and compared with the text a ReadCase expects. The last test goes
 * one step further and packs the discovery messages with LegacyFrame to compare raw bytes.
 */
#include "core/protocol/mqtt/COMM_MQTT_EXTEND_CONNECTION.h"
#include "core/protocol/mqtt/COMM_MQTT_LOGIN.h"
#include "core/protocol/mqtt/COMM_MQTT_PING.h"
#include "core/protocol/mqtt/COMM_MQTT_RECONNECT.h"
#include "core/protocol/mqtt/COMM_SEARCH_BOARD.h"
#include "core/protocol/mqtt/COMM_TP_FIND.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "testkit/CommandTypesPrinter.h"
#include "testkit/ReadBack.h"

#include <gtest/gtest.h>

#include <memory>

using namespace halvoro;

namespace {

// Setting fromTP adds its key after the uid. A find built from a uid alone writes no other key.
std::shared_ptr<COMM_TP_FIND> panelBeat() {
    auto find = std::make_shared<COMM_TP_FIND>("TP-1");
    find->fromTP = true;
    return find;
}

// forceUpdate is set to false and is still written, while a find that leaves it alone omits the
// key, so unset and false are different states. The keys come out in the command's own order, not
// in the order of these assignments.
std::shared_ptr<COMM_TP_FIND> masterCall() {
    auto find = std::make_shared<COMM_TP_FIND>("B9");
    find->port = 50123;
    find->version = 4;
    find->forceUpdate = false;
    find->fromMaster = true;
    return find;
}

} // namespace

TEST(MqttCommands, EachWritesItsKeysInItsOrderAndFramesWithItsType) {
    // Becomes "user" in the login, ping, extend and reconnect rows. The discovery messages carry
    // none of the base keys r, tick and user, so the sender leaves no trace in them.
    constexpr std::int64_t kSender = 12;
    // The arguments are dv, id and uv in that order: the row built from (4, 12, 3) writes "dv":4,
    // "id":12 and "uv":3.
    COMM_MQTT_LOGIN loginWithLocation(1, 12, 1);
    loginWithLocation.location = LoginLocation{1, 35.0, 51.0};
    loginWithLocation.boardId = "B1";
    // The two arguments become r and tick, so this ping writes "r":0,"tick":3 where the other
    // commands with base keys write -1 and 0.
    COMM_MQTT_PING ping(0, 3);
    ping.id = 1;
    ping.dv = 2;
    ping.signal = -70;

    const struct {
        std::shared_ptr<Command> command;
        CommandTypes type;
        bool encrypted;
        const char* json;
    } cases[] = {
        {std::make_shared<COMM_MQTT_LOGIN>(4, 12, 3), CommandTypes::COMM_MQTT_LOGIN, true,
         R"({"id":12,"dv":4,"uv":3,"sv":0,"ota":false,"conType":2,"boardId":"","deviceName":"",)"
         R"("r":-1,"tick":0,"user":12})"},
        // The location is read from replies but never written.
        {std::make_shared<COMM_MQTT_LOGIN>(loginWithLocation), CommandTypes::COMM_MQTT_LOGIN, true,
         R"({"id":12,"dv":1,"uv":1,"sv":0,"ota":false,"conType":2,"boardId":"B1","deviceName":"",)"
         R"("r":-1,"tick":0,"user":12})"},
        {std::make_shared<COMM_MQTT_PING>(ping), CommandTypes::COMM_MQTT_PING, true,
         R"({"id":1,"dv":2,"uv":0,"sv":0,"connType":0,"signal":-70,"r":0,"tick":3,"user":12})"},
        {std::make_shared<COMM_MQTT_EXTEND_CONNECTION>(), CommandTypes::COMM_MQTT_EXTEND_CONNECTION,
         true, R"({"r":-1,"tick":0,"user":12})"},
        {std::make_shared<COMM_MQTT_RECONNECT>(), CommandTypes::COMM_MQTT_RECONNECT, true,
         R"({"r":-1,"tick":0,"user":12})"},
        {std::make_shared<COMM_SEARCH_BOARD>(), CommandTypes::COMM_SEARCH_BOARD, false, "{}"},
        {std::make_shared<COMM_TP_FIND>("TP-0"), CommandTypes::COMM_TP_FIND, false,
         R"({"uid":"TP-0"})"},
        {panelBeat(), CommandTypes::COMM_TP_FIND, false, R"({"uid":"TP-1","fromTP":true})"},
        {masterCall(), CommandTypes::COMM_TP_FIND, false,
         R"({"uid":"B9","fromMaster":true,"forceUpdate":false,"version":4,"port":50123})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.command->commandType(), c.type) << c.json;
        // Comparing the dumped text and not the JSON value makes a changed key order fail.
        EXPECT_EQ(c.command->toJsonSentBy(kSender).dump(), c.json);
        EXPECT_EQ(c.command->encrypted(), c.encrypted) << c.json;
    }
}

TEST(MqttCommands, ReadRepliesWithTheirDefaultsAndRejectMissingOrMistypedKeys) {
    const auto login = readBack<COMM_MQTT_LOGIN>;
    const auto ping = readBack<COMM_MQTT_PING>;
    const auto extend = readBack<COMM_MQTT_EXTEND_CONNECTION>;
    const auto reconnect = readBack<COMM_MQTT_RECONNECT>;
    // What a login read from an empty object writes back. It differs from a login built by its
    // constructor, which starts with r -1 and conType 2, not 0 and -1.
    const char* kLogin = R"({"id":0,"dv":0,"uv":0,"sv":0,"ota":false,"conType":-1,"boardId":"",)"
                         R"("deviceName":"","r":0,"tick":0,"user":0})";
    // A ping can't be read from an empty object because id, dv and uv are required. The base
    // therefore already holds the 1, 2 and 3 that the accepted rows send, and those rows list only
    // what differs.
    const char* kPing = R"({"id":1,"dv":2,"uv":3,"sv":0,"connType":0,"signal":0,"r":-1,"tick":0,)"
                        R"("user":0})";
    // Shared by extend and reconnect, which add no keys of their own.
    const char* kBase = R"({"r":-1,"tick":0,"user":0})";
    // Each row gives the reader, the base text, the body to read and the keys whose values differ
    // from the base; nullptr stands for a body that must be refused. Null counts as absent for the
    // login keys tried here, but not for the ping's required uv. A received user is ignored: the
    // row with "user":99 still ends with 0. Time and location are checked for type even though
    // they don't show up in the text written back.
    const ReadCase cases[] = {
        // A login reply without "r" is a success.
        {login, kLogin, "{}", "{}"},
        {login, kLogin,
         R"({"id":12,"dv":4,"uv":3,"sv":1,"ota":true,"conType":2,"boardId":"B","deviceName":"D",)"
         R"("r":5,"tick":2,"time":{"year":25},"location":{"valid":1}})",
         R"({"id":12,"dv":4,"uv":3,"sv":1,"ota":true,"conType":2,"boardId":"B","deviceName":"D",)"
         R"("r":5,"tick":2})"},
        {login, kLogin, R"({"time":null,"location":null,"conType":null,"r":null})", "{}"},
        {login, kLogin, R"({"time":[]})", nullptr},
        {login, kLogin, R"({"time":{"hour":"7"}})", nullptr},
        {login, kLogin, R"({"location":{"valid":"1"}})", nullptr},
        {login, kLogin, R"({"location":5})", nullptr},
        {login, kLogin, R"({"ota":"false"})", nullptr},
        {login, kLogin, R"({"boardId":1})", nullptr},
        {ping, kPing, R"({"id":1,"dv":2,"uv":3})", "{}"},
        {ping, kPing, R"({"id":1,"dv":2,"uv":3,"sv":4,"connType":2,"signal":-9,"r":0})",
         R"({"sv":4,"connType":2,"signal":-9,"r":0})"},
        {ping, kPing, R"({"dv":2,"uv":3})", nullptr},
        {ping, kPing, R"({"id":1,"uv":3})", nullptr},
        {ping, kPing, R"({"id":1,"dv":2,"uv":null})", nullptr},
        {ping, kPing, R"({"id":1,"dv":2,"uv":3,"signal":"-9"})", nullptr},
        {extend, kBase, "{}", "{}"},
        {extend, kBase, R"({"r":0,"tick":6})", R"({"r":0,"tick":6})"},
        {extend, kBase, R"({"r":false})", nullptr},
        {reconnect, kBase, R"({"r":0,"user":99})", R"({"r":0})"},
        {reconnect, kBase, R"({"tick":[]})", nullptr},
        {reconnect, kBase, "[]", nullptr},
    };
    // Accepted and refused bodies go through this one comparison, and the body is printed to tell
    // which row failed.
    for (const ReadCase& c : cases)
        EXPECT_EQ(c.read(c.body), c.expected()) << c.body;
}

TEST(MqttCommands, ALoginReplyKeepsTheBoardsLocationOnlyWhenItSendsOne) {
    EXPECT_FALSE(COMM_MQTT_LOGIN::fromJson(Json::object()).location);
    // The latitude arrives as the whole number 35 and must still be read as 35.0.
    const auto login = COMM_MQTT_LOGIN::fromJson(
        parseJson(R"({"location":{"valid":1,"latitude":35,"longitude":51.25}})"));
    // ASSERT keeps the lines below from dereferencing an empty location.
    ASSERT_TRUE(login.location);
    EXPECT_EQ(login.location->valid, 1);
    EXPECT_DOUBLE_EQ(login.location->latitude, 35.0);
    EXPECT_DOUBLE_EQ(login.location->longitude, 51.25);
}

TEST(MqttCommands, DiscoveryMessagesLeaveInAPlainLegacyFrame) {
    const COMM_SEARCH_BOARD search;
    // Three bytes come before the JSON, so "{}" gives 3 + 2 = 5 bytes and the 12 characters of the
    // find below give 15. The length has to be passed because the frame starts with a zero byte,
    // at which a QByteArray made from the bare literal would end.
    EXPECT_EQ(LegacyFrame::prepareMessage(search, 12, search.encrypted()),
              QByteArray("\0\6\3{}", 5));
    const COMM_TP_FIND find("TP");
    EXPECT_EQ(LegacyFrame::prepareMessage(find, 12, find.encrypted()),
              QByteArray("\0\7\1{\"uid\":\"TP\"}", 15));
}
