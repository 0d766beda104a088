/*
 * Checks the system commands that report on, restart, ping and configure boards. One table builds
 * each command, writes it for a fixed sender and compares type and exact text. A second reads
 * replies through readBack and compares them with a base text plus the row's changes, or expects a
 * refusal. The readers differ in strictness: the identity report insists on its keys, the ping
 * takes defaults, and the keep-alive looks for its uid under two names. A last test covers which
 * board a restart is sent to.
 */
#include "core/protocol/system/COMM_SYS_CANCEL_SUPPORT.h"
#include "core/protocol/system/COMM_SYS_DEVICES_INFO.h"
#include "core/protocol/system/COMM_SYS_EXTEND_CONNECTION.h"
#include "core/protocol/system/COMM_SYS_GET_INFO.h"
#include "core/protocol/system/COMM_SYS_GET_LOGS.h"
#include "core/protocol/system/COMM_SYS_NET_DEVICES.h"
#include "core/protocol/system/COMM_SYS_PING.h"
#include "core/protocol/system/COMM_SYS_RESTART.h"
#include "core/protocol/system/COMM_SYS_SET_REMOTE.h"
#include "core/protocol/system/COMM_SYS_SET_RESCUE_CONFIG.h"
#include "core/protocol/system/COMM_SYS_SYNC_DEVICE.h"
#include "core/protocol/system/COMM_SYS_USER_PING.h"
#include "testkit/CommandTypesPrinter.h"
#include "testkit/ReadBack.h"

#include <gtest/gtest.h>

#include <memory>

using namespace halvoro;

TEST(SystemCommands, EachWritesItsKeysInItsOrderAndFramesWithItsType) {
    // Written as "user" in each row except the user ping, which is an empty object, and the log
    // request, which carries only its id.
    constexpr std::int64_t kSender = 8;
    // Both lists are left unset and must be written as null.
    COMM_SYS_NET_DEVICES netDevices;
    // The arguments are r and tick, written as "r":0,"tick":2.
    COMM_SYS_NET_DEVICES netDevicesReply(0, 2);
    // The empty pointer has to keep its place in the list and be written as null, not skipped.
    netDevicesReply.netDevices = COMM_SYS_NET_DEVICES::List{
        std::make_shared<NetDevice>(NetDevice{3, "10.0.0.3", true}), nullptr};
    // An empty list that has been set is written as [], which keeps it apart from the null of a
    // list never set.
    netDevicesReply.netItems = COMM_SYS_NET_DEVICES::List{};
    // version, dv, uv and id are not set, so the expected text shows them as 0.
    COMM_SYS_GET_INFO info;
    info.hv = "H1";
    info.sv = 2;
    info.name = "main";
    info.ip = "10.0.0.9";
    info.uid = "B1";
    info.boardId = "B1";
    info.com = 1;
    // The argument is r. Unlike most commands here, the ping starts with r and tick and has user
    // in the middle, before connType and signal.
    COMM_SYS_PING ping(0);
    ping.dv = 4;
    ping.boardId = "B1";
    ping.signal = -60;

    // The position of the base keys belongs to each command's format: a restart writes r and tick
    // first, then resetAll and id, and user last, while the device sync puts its id before all
    // three.
    const struct {
        std::shared_ptr<Command> command;
        CommandTypes type;
        const char* json;
    } cases[] = {
        {std::make_shared<COMM_SYS_USER_PING>(), CommandTypes::COMM_SYS_USER_PING, "{}"},
        {std::make_shared<COMM_SYS_NET_DEVICES>(netDevices), CommandTypes::COMM_SYS_NET_DEVICES,
         R"({"netItems":null,"netDevices":null,"r":-1,"tick":0,"user":8})"},
        {std::make_shared<COMM_SYS_NET_DEVICES>(netDevicesReply),
         CommandTypes::COMM_SYS_NET_DEVICES,
         R"({"netItems":[],"netDevices":[{"id":3,"ip":"10.0.0.3","connected":true},null],)"
         R"("r":0,"tick":2,"user":8})"},
        {std::make_shared<COMM_SYS_DEVICES_INFO>(), CommandTypes::COMM_SYS_DEVICES_INFO,
         R"({"r":-1,"tick":0,"user":8})"},
        {std::make_shared<COMM_SYS_RESTART>(false, 6), CommandTypes::COMM_SYS_RESTART,
         R"({"r":-1,"tick":0,"resetAll":false,"id":6,"user":8})"},
        {std::make_shared<COMM_SYS_RESTART>(true, 0), CommandTypes::COMM_SYS_RESTART,
         R"({"r":-1,"tick":0,"resetAll":true,"id":0,"user":8})"},
        {std::make_shared<COMM_SYS_SYNC_DEVICE>(0), CommandTypes::COMM_SYS_SYNC_DEVICE,
         R"({"id":0,"r":-1,"tick":0,"user":8})"},
        {std::make_shared<COMM_SYS_SET_RESCUE_CONFIG>("B4"),
         CommandTypes::COMM_SYS_SET_RESCUE_CONFIG, R"({"uid":"B4","r":-1,"tick":0,"user":8})"},
        {std::make_shared<COMM_SYS_CANCEL_SUPPORT>(17), CommandTypes::COMM_SYS_CANCEL_SUPPORT,
         R"({"uv":17,"r":-1,"tick":0,"user":8})"},
        {std::make_shared<COMM_SYS_GET_LOGS>(7), CommandTypes::COMM_SYS_GET_LOGS, R"({"id":7})"},
        {std::make_shared<COMM_SYS_SET_REMOTE>(0), CommandTypes::COMM_SYS_SET_REMOTE,
         R"({"learn":0,"r":-1,"tick":0,"user":8})"},
        {std::make_shared<COMM_SYS_GET_INFO>(info), CommandTypes::COMM_SYS_GET_INFO,
         R"({"hv":"H1","sv":2,"name":"main","ip":"10.0.0.9","version":0,"dv":0,"uv":0,)"
         R"("uid":"B1","id":0,"boardId":"B1","com":1,"r":-1,"tick":0,"user":8})"},
        {std::make_shared<COMM_SYS_PING>(ping), CommandTypes::COMM_SYS_PING,
         R"({"r":0,"tick":0,"dv":4,"uv":0,"id":0,"boardId":"B1","sv":0,"user":8,"connType":0,)"
         R"("signal":-60})"},
        {std::make_shared<COMM_SYS_EXTEND_CONNECTION>("B1"),
         CommandTypes::COMM_SYS_EXTEND_CONNECTION, R"({"id":"B1","r":-1,"tick":0,"user":8})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.command->commandType(), c.type) << c.json;
        // The text is compared, not the JSON value, so a key in the wrong place fails.
        EXPECT_EQ(c.command->toJsonSentBy(kSender).dump(), c.json);
        // Holds for the whole table, even for the user ping with its empty body, so the rows need
        // no column for it.
        EXPECT_TRUE(c.command->encrypted()) << c.json;
    }
}

TEST(SystemCommands, ReadRepliesWithTheirDefaultsAndRejectMissingOrMistypedKeys) {
    const auto info = readBack<COMM_SYS_GET_INFO>;
    const auto ping = readBack<COMM_SYS_PING>;
    const auto extend = readBack<COMM_SYS_EXTEND_CONNECTION>;
    const auto net = readBack<COMM_SYS_NET_DEVICES>;
    const auto device = readBack<NetDevice>;
    // An identity report has no empty form to start from, so the base repeats the values of the
    // accepted bodies. Only r and tick are left to defaults, which is why the body without them
    // expects no change.
    const char* kInfo = R"({"hv":"H","sv":1,"name":"N","ip":"10.0.0.2","version":2,"dv":3,"uv":4,)"
                        R"("uid":"U","id":5,"boardId":"B","com":6,"r":-1,"tick":0,"user":0})";
    // What a ping read from "{}" writes back: r is -1, the numbers are 0 and the boardId is empty.
    const char* kPing = R"({"r":-1,"tick":0,"dv":0,"uv":0,"id":0,"boardId":"","sv":0,"user":0,)"
                        R"("connType":0,"signal":0})";
    // The uid read from "boardId" is written back under "id". A number such as 42 under "id" is
    // passed over and leaves the uid empty, but the same number under "boardId" is refused.
    const char* kExtend = R"({"id":"","r":-1,"tick":0,"user":0})";
    // Null stands for a list that wasn't sent. A received [] stays an empty list and is not turned
    // into null.
    const char* kNet = R"({"netItems":null,"netDevices":null,"r":-1,"tick":0,"user":0})";
    // Equal to the accepted body, so that row expects no change. The refused rows drop connected
    // or give a field the wrong type, and a null ip is refused as well.
    const char* kDevice = R"({"id":2,"ip":"0.0.0.0","connected":false})";
    // Each row is the reader, the base text, the body to read and the changes to the base, with
    // nullptr for a body that must be refused. In the device lists a null entry is kept, but one
    // bad entry fails the whole reply: a device without connected is enough, as is the number 7.
    const ReadCase cases[] = {
        // Identity report: every key required.
        {info, kInfo,
         R"({"hv":"H","sv":1,"name":"N","ip":"10.0.0.2","version":2,"dv":3,"uv":4,"uid":"U",)"
         R"("id":5,"boardId":"B","com":6})",
         "{}"},
        {info, kInfo,
         R"({"r":0,"tick":3,"hv":"H","sv":1,"name":"N","ip":"10.0.0.2","version":2,"dv":3,)"
         R"("uv":4,"uid":"U","id":5,"boardId":"B","com":6})",
         R"({"r":0,"tick":3})"},
        {info, kInfo,
         R"({"hv":"H","sv":1,"name":"N","version":2,"dv":3,"uv":4,"uid":"U","id":5,)"
         R"("boardId":"B","com":6})",
         nullptr},
        {info, kInfo,
         R"({"hv":"H","sv":1,"name":"N","ip":null,"version":2,"dv":3,"uv":4,"uid":"U","id":5,)"
         R"("boardId":"B","com":6})",
         nullptr},
        {info, kInfo,
         R"({"hv":"H","sv":"1","name":"N","ip":"10.0.0.2","version":2,"dv":3,"uv":4,"uid":"U",)"
         R"("id":5,"boardId":"B","com":6})",
         nullptr},
        // Ping: every key optional.
        {ping, kPing, "{}", "{}"},
        {ping, kPing,
         R"({"r":0,"dv":4,"uv":2,"id":9,"sv":1,"boardId":"B1","connType":2,"signal":-7})",
         R"({"r":0,"dv":4,"uv":2,"id":9,"sv":1,"boardId":"B1","connType":2,"signal":-7})"},
        {ping, kPing, R"({"dv":null,"boardId":null})", "{}"},
        {ping, kPing, R"({"dv":"4"})", nullptr},
        {ping, kPing, R"({"boardId":12})", nullptr},
        {ping, kPing, R"({"signal":-7.5})", nullptr},
        // Keep-alive: the uid under "boardId", else a text "id".
        {extend, kExtend, R"({"boardId":"B1","id":"X"})", R"({"id":"B1"})"},
        {extend, kExtend, R"({"id":"B2","r":0})", R"({"id":"B2","r":0})"},
        {extend, kExtend, R"({"boardId":null,"id":"B2"})", R"({"id":"B2"})"},
        {extend, kExtend, R"({"id":42})", "{}"},
        {extend, kExtend, "{}", "{}"},
        {extend, kExtend, R"({"boardId":42})", nullptr},
        {extend, kExtend, R"({"tick":"1"})", nullptr},
        // Network state: absent or null lists are none.
        {net, kNet, "{}", "{}"},
        {net, kNet, R"({"netDevices":null,"netItems":null,"r":0})", R"({"r":0})"},
        {net, kNet,
         R"({"netDevices":[{"id":1,"ip":"0.0.0.0","connected":false},null],"netItems":[]})",
         R"({"netItems":[],"netDevices":[{"id":1,"ip":"0.0.0.0","connected":false},null]})"},
        {net, kNet, R"({"netDevices":{"id":1}})", nullptr},
        {net, kNet, R"({"netItems":[7]})", nullptr},
        {net, kNet, R"({"netItems":[{"id":1,"ip":"10.0.0.1"}]})", nullptr},
        {device, kDevice, R"({"id":2,"ip":"0.0.0.0","connected":false})", "{}"},
        {device, kDevice, R"({"id":2,"ip":"0.0.0.0"})", nullptr},
        {device, kDevice, R"({"id":2,"ip":"0.0.0.0","connected":0})", nullptr},
        {device, kDevice, R"({"id":"2","ip":"0.0.0.0","connected":false})", nullptr},
        {device, kDevice, R"({"id":2,"ip":null,"connected":false})", nullptr},
        {device, kDevice, "[]", nullptr},
    };
    // The read result and the expectation are built from the same row, so a new case needs no code
    // beyond its line in the table.
    for (const ReadCase& c : cases)
        EXPECT_EQ(c.read(c.body), c.expected()) << c.body;
}

TEST(SystemCommands, RestartGoesToTheBoardOrThroughTheMainBoardOrNowhere) {
    // An empty local type is enough, because the checks look only at which address comes back. Two
    // separate objects have different addresses even without members.
    struct Board {
    } board, mainBoard;
    // With the flag false the restart goes through the main board, and with no main board there is
    // nowhere to send it, so the result is null.
    EXPECT_EQ(COMM_SYS_RESTART::destination(board, false, &mainBoard), &mainBoard);
    EXPECT_EQ(COMM_SYS_RESTART::destination(board, false, nullptr), nullptr);
    // With the flag true the board itself is the target, and the lack of a main board doesn't
    // matter.
    EXPECT_EQ(COMM_SYS_RESTART::destination(board, true, nullptr), &board);
}
