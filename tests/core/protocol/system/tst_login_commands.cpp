/*
 * Covers the login command together with the time and location objects nested in it. The first
 * test compares what a freshly built login and its two parts write, key order included. The second
 * feeds reply bodies to the three readers and compares the text written back with a base text plus
 * the row's changes, where nullptr means that the body must be refused. A built login and one read
 * from an empty reply differ: the first writes null for time and location, the second writes
 * filled objects.
 */
#include "core/protocol/system/COMM_SYS_LOGIN.h"
#include "testkit/CommandTypesPrinter.h"
#include "testkit/ReadBack.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// A reply body with no keys at all, read back.
constexpr const char* kEmptyReply =
    R"({"uv":0,"uid":"","id":0,"isAdmin":false,"firstLogin":false,"mobile":"","forceLogin":false,)"
    R"("buildingId":0,"hv":"","sv":0,"name":"","version":0,"dv":0,"boardId":"",)"
    R"("time":{"sync":0,"valid":0,"year":19,"month":0,"date":0,"day":0,"hour":0,"minutes":0,)"
    R"("seconds":0},"location":{"valid":0,"latitude":0.0,"longitude":0.0},"ip":null,"ota":false,)"
    R"("r":-1,"tick":0,"user":0})";

} // namespace

TEST(LoginCommands, WriteTheirKeysInOrderWithRequestDefaults) {
    // The arguments arrive as uv, uid, id, isAdmin, mobile and buildingId, so 3 lands in "uv" and
    // 40 in "buildingId". Everything else in the expected text is a default.
    COMM_SYS_LOGIN login(3, "B1", 12, true, "09120000000", 40);
    EXPECT_EQ(login.commandType(), CommandTypes::COMM_SYS_LOGIN);
    EXPECT_TRUE(login.encrypted());

    // Time and location are written on their own here, because the login above leaves both null
    // and so says nothing about their keys.
    LoginTime time;
    time.sync = 1;
    time.valid = 1;
    time.year = 25;
    time.month = 1;
    time.date = 5;
    time.day = 8;
    time.hour = 7;
    time.minutes = 8;
    time.seconds = 9;
    // The values are valid, latitude and longitude, in that order.
    const LoginLocation location{1, 35.7, 51.4};

    // The rows hold finished JSON and not the objects, which lets a command and its nested parts
    // share one table.
    const struct {
        Json written;
        const char* json;
    } cases[] = {
        {login.toJsonSentBy(12),
         R"({"uv":3,"uid":"B1","id":12,"isAdmin":true,"firstLogin":false,"mobile":"09120000000",)"
         R"("forceLogin":false,"buildingId":40,"hv":"","sv":0,"name":"","version":0,"dv":0,)"
         R"("boardId":"","time":null,"location":null,"ip":null,"ota":false,"r":-1,"tick":0,)"
         R"("user":12})"},
        {time.toJson(),
         R"({"sync":1,"valid":1,"year":25,"month":1,"date":5,"day":8,"hour":7,"minutes":8,)"
         R"("seconds":9})"},
        {location.toJson(), R"({"valid":1,"latitude":35.7,"longitude":51.4})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.written.dump(), c.json);
}

TEST(LoginCommands, ReadRepliesWithTheirDefaultsAndRejectMistypedKeys) {
    const auto login = readBack<COMM_SYS_LOGIN>;
    // A time read by itself takes null as absent and ignores unknown keys, but refuses 1.0 for a
    // whole-number field.
    const auto time = readBack<LoginTime>;
    // Coordinates are less strict than the whole-number fields: 35 is accepted and written back as
    // 35.0. A text such as "35" is still refused.
    const auto location = readBack<LoginLocation>;
    // The year is 0 here but 19 in the empty login reply. The 19 belongs to a login that received
    // no time at all; once a time object arrives, even an empty one, its absent year reads as 0.
    const char* kTime =
        R"({"sync":0,"valid":0,"year":0,"month":0,"date":0,"day":0,"hour":0,"minutes":0,"seconds":0})";
    const char* kLocation = R"({"valid":0,"latitude":0.0,"longitude":0.0})";
    // uid and boardId stand in for each other: a reply with only one fills both, and a reply with
    // both keeps them apart. An ip text that is no address, or is empty, reads as null without
    // failing the reply, while a number there is refused. The changes reach into nested objects,
    // so a row naming only year and valid leaves the rest of the time at its base value.
    const ReadCase cases[] = {
        {login, kEmptyReply, "{}", "{}"},
        {login, kEmptyReply, R"({"uid":"B1"})", R"({"uid":"B1","boardId":"B1"})"},
        {login, kEmptyReply, R"({"boardId":"B2"})", R"({"uid":"B2","boardId":"B2"})"},
        {login, kEmptyReply, R"({"boardId":"B2","uid":"B1"})", R"({"uid":"B1","boardId":"B2"})"},
        {login, kEmptyReply, R"({"uid":null,"boardId":null,"uv":null,"time":null,"r":null})", "{}"},
        {login, kEmptyReply,
         R"({"r":0,"tick":4,"uv":3,"sv":7,"dv":9,"isAdmin":true,"mobile":"0912","unknown":[1]})",
         R"({"r":0,"tick":4,"uv":3,"sv":7,"dv":9,"isAdmin":true,"mobile":"0912"})"},
        {login, kEmptyReply, R"({"time":{"year":25,"valid":1}})",
         R"({"time":{"year":25,"valid":1}})"},
        {login, kEmptyReply, R"({"time":{}})", R"({"time":{"year":0}})"},
        {login, kEmptyReply, R"({"location":{"valid":1,"latitude":35,"longitude":51.5}})",
         R"({"location":{"valid":1,"latitude":35.0,"longitude":51.5}})"},
        {login, kEmptyReply, R"({"ip":"192.168.1.20"})", R"({"ip":"192.168.1.20"})"},
        {login, kEmptyReply, R"({"ip":"fe80::1"})", R"({"ip":"fe80::1"})"},
        {login, kEmptyReply, R"({"ip":"no address"})", "{}"},
        {login, kEmptyReply, R"({"ip":""})", "{}"},
        {login, kEmptyReply, R"({"uv":"3"})", nullptr},
        {login, kEmptyReply, R"({"uv":3.5})", nullptr},
        {login, kEmptyReply, R"({"uid":7})", nullptr},
        {login, kEmptyReply, R"({"boardId":true})", nullptr},
        {login, kEmptyReply, R"({"isAdmin":1})", nullptr},
        {login, kEmptyReply, R"({"time":[]})", nullptr},
        {login, kEmptyReply, R"({"time":{"year":"25"}})", nullptr},
        {login, kEmptyReply, R"({"location":"here"})", nullptr},
        {login, kEmptyReply, R"({"location":{"latitude":"35"}})", nullptr},
        {login, kEmptyReply, R"({"ip":7})", nullptr},
        {login, kEmptyReply, R"({"r":"0"})", nullptr},
        {login, kEmptyReply, "[]", nullptr},
        {login, kEmptyReply, "null", nullptr},
        {time, kTime, R"({"seconds":null,"extra":"x"})", "{}"},
        {time, kTime, R"({"day":1.0})", nullptr},
        {time, kTime, "7", nullptr},
        {location, kLocation, R"({"latitude":-33.5,"longitude":null})", R"({"latitude":-33.5})"},
        {location, kLocation, R"({"valid":true})", nullptr},
        {location, kLocation, "[1,2]", nullptr},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(c.read(c.body), c.expected()) << c.body;
}
