// The upkeep of a building's boards against simulated boards on loopback: the local search finds
// boards on their own addresses and lists each uid once, the main board's overview sets what the
// device list shows, and restart and identify go to the board when its address is known, else
// through the main board.
#include "core/link/BoardSessions.h"
#include "core/model/building/Building.h"
#include "core/services/buildingsettings/BoardWifiService.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "core/services/devices/DeviceMaintenance.h"
#include "testkit/CapturedLog.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace halvoro {

TEST(DeviceMaintenanceEndToEnd, SearchFindsBoardsOnTheirOwnAddressesOncePerUid) {
    std::vector<std::unique_ptr<boardsim::BoardSimulator>> boards;
    boards.push_back(test::searchedBoard("127.0.0.2", 0, "HV-FREE-1", 0));
    const quint16 port = boards.front()->port();
    boards.push_back(test::searchedBoard("127.0.0.3", port, "HV-OWNED-2", 12));
    // The same board answering from a second address is listed once.
    boards.push_back(test::searchedBoard("127.0.0.4", port, "HV-FREE-1", 0));

    const auto searching = test::searchingApp(port);
    test::TestApp& app = *searching;

    DeviceMaintenance& devices = app.app.devices();
    FoundBoards found;
    int heard = 0;
    QObject::connect(&devices, &DeviceMaintenance::boardFound,
                     [&](const Json& reply, const QHostAddress& from) {
                         ++heard;
                         found.take(reply, from);
                     });
    devices.search();
    ASSERT_TRUE(test::waitUntil([&] { return heard == 3; }));
    ASSERT_EQ(found.boards().size(), 2u);
    std::set<std::string> uids;
    for (const FoundBoard& board : found.boards())
        uids.insert(board.reply.at("uid").get<std::string>());
    EXPECT_EQ(uids, (std::set<std::string>{"HV-FREE-1", "HV-OWNED-2"}));
    for (const FoundBoard& board : found.boards()) {
        const std::string uid = board.reply.at("uid").get<std::string>();
        EXPECT_EQ(board.reply.at("qrCode"), "QR-" + uid);
        if (uid == "HV-OWNED-2") {
            EXPECT_EQ(board.from, QHostAddress("127.0.0.3"));
        }
    }

    // Searching again adds nothing already listed.
    devices.search();
    ASSERT_TRUE(test::waitUntil([&] { return heard == 6; }));
    EXPECT_EQ(found.boards().size(), 2u);
}

// "Connect to modem" for a found board: the network and its pass phrase go to the address the
// board answered from and nowhere else (the other boards sit on the search's destinations), the
// pass phrase is never logged, and the board's answer confirms the connection.
TEST(DeviceMaintenanceEndToEnd, AFoundBoardIsGivenTheNetworkAtItsOwnAddressAlone) {
    std::vector<std::unique_ptr<boardsim::BoardSimulator>> boards;
    boards.push_back(test::searchedBoard("127.0.0.2", 0, "HV-FREE-1", 0));
    const quint16 port = boards.front()->port();
    boards.push_back(test::searchedBoard("127.0.0.3", port, "HV-FREE-2", 0));
    boards.push_back(test::searchedBoard("127.0.0.4", port, "HV-TAKEN-3", 12));

    const auto searching = test::searchingApp(port);
    test::TestApp& app = *searching;
    DeviceMaintenance& devices = app.app.devices();
    FoundBoards found;
    QObject::connect(&devices, &DeviceMaintenance::boardFound,
                     [&](const Json& reply, const QHostAddress& from) { found.take(reply, from); });
    devices.search();
    ASSERT_TRUE(test::waitUntil([&] { return found.boards().size() == 3; }));
    const auto foundOne = [&](const char* uid) -> const FoundBoard& {
        for (const FoundBoard& board : found.boards())
            if (board.reply.at("uid") == uid) return board;
        throw std::logic_error("not found");
    };
    EXPECT_EQ(devices.boardToSetUp(foundOne("HV-TAKEN-3")), nullptr) << "another's board";
    const std::unique_ptr<KnxDevice> board = devices.boardToSetUp(foundOne("HV-FREE-2"));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->uid, "HV-FREE-2");
    EXPECT_EQ(board->qrCode, "QR-HV-FREE-2");
    EXPECT_EQ(board->building, nullptr);

    CapturedLog log;
    BoardWifiService& wifi = app.app.buildingSettings().wifi();
    QObject context;
    int confirmed = 0;
    wifi.onWifiConnected(&context, [&confirmed] { ++confirmed; });
    const ManualWifiEntry entry{.ssid = "Halvoro-Home",
                                .password = "correct horse",
                                .security = WifiSecurity::WIFI_AUTH_WPA2_PSK,
                                .useMainSettings = false};
    ASSERT_TRUE(wifi.connectBoard(*board, entry, nullptr));
    ASSERT_TRUE(test::waitUntil([&] { return confirmed == 1; })) << "its answer is its own";
    const auto& heard = boards[1]->wifi().connectsHeard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].body.at("ssid"), "Halvoro-Home");
    EXPECT_EQ(heard[0].body.at("pass"), "correct horse");
    EXPECT_EQ(heard[0].body.at("uid"), "HV-FREE-2");
    EXPECT_EQ(heard[0].body.at("auth"), 4);
    EXPECT_TRUE(boards[1]->wifi().connected());
    EXPECT_TRUE(boards[0]->wifi().connectsHeard().empty()) << "not sent to the others";
    EXPECT_TRUE(boards[2]->wifi().connectsHeard().empty());
    EXPECT_FALSE(log.text().contains(QStringLiteral("correct horse")));
}

TEST(DeviceMaintenance, FoundBoardsListOneReplyPerUidText) {
    FoundBoards found;
    EXPECT_TRUE(found.take(Json{{"uid", "B-1"}}));
    EXPECT_FALSE(found.take(Json{{"uid", "B-1"}, {"qrCode", "Q"}})) << "same uid";
    EXPECT_FALSE(found.take(Json::object()));
    EXPECT_FALSE(found.take(Json{{"uid", 5}})) << "a uid that is no text";
    EXPECT_FALSE(found.take(Json{{"qrCode", "Q"}}));
    EXPECT_TRUE(found.take(Json{{"uid", "B-2"}}));
    ASSERT_EQ(found.boards().size(), 2u);
    EXPECT_EQ(found.boards()[1].reply.at("uid"), "B-2");
}

TEST(DeviceMaintenance, FoundBoardOffersActionsWhenFreeOrOwn) {
    struct Case {
        Json reply;
        bool open;
    };
    const std::set<std::string> own{"MINE"};
    const std::vector<Case> cases{{Json{{"uid", "X"}}, true},
                                  {Json{{"uid", "X"}, {"buildingID", 0}}, true},
                                  {Json{{"uid", "X"}, {"buildingID", 12}}, false},
                                  {Json{{"uid", "MINE"}, {"buildingID", 12}}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(foundBoardOpen(c.reply, own), c.open) << c.reply.dump();
}

// The overview of the main board: the colours and links the device list shows for each board.
TEST(DeviceMaintenanceEndToEnd, OverviewSetsVersionsAndLinks) {
    test::SimulatedBoardWorld world;
    world.boardDatabaseVersion = 4;
    world.accountDatabaseVersion = 4;
    // Numbered apart from the world's own boards (100 and 101).
    world.adjustAccount = [](Json& account) {
        Json& boards = account["buildings"][0]["devices"];
        boards.push_back(Json{{"id", 201}, {"uid", "HV-WIRE-1"}, {"address", 4353}, {"dv", 9}});
        boards.push_back(Json{{"id", 202}, {"uid", "HV-LAN-2"}, {"address", 4354}, {"dv", 5}});
    };
    world.boardDevicesInfo =
        Json::array({Json{{"id", 100}, {"dv", 4}}, Json{{"id", 201}, {"dv", 9}},
                     Json{{"id", 202}, {"dv", 3}, {"ip", "127.0.0.9"}}});
    ASSERT_NO_FATAL_FAILURE(world.start(test::BoardRoute::UdpWithKeys));
    DeviceMaintenance& devices = world.app().devices();
    Building& building = world.world->building();
    const auto boardWithId = [&](std::int64_t id) -> KnxDevice& {
        for (const auto& board : building.devices)
            if (board && board->id == id) return *board;
        throw std::logic_error("no such board");
    };
    KnxDevice& wired = boardWithId(201);
    KnxDevice& lan = boardWithId(202);
    ASSERT_EQ(devices.shownConnection(wired), ConnectionMode::NotConnected);
    EXPECT_EQ(devices.restart(wired), &world.board()) << "no address: through the main board";

    int reports = 0;
    QObject::connect(&devices, &DeviceMaintenance::devicesReported, [&] { ++reports; });
    ASSERT_TRUE(devices.askDevicesInfo(building));
    ASSERT_TRUE(test::waitUntil([&] { return reports == 1; }));

    struct Case {
        KnxDevice* board;
        bool agree;
        ConnectionMode shown;
    };
    const std::vector<Case> cases{
        {&wired, true, ConnectionMode::Wire},
        {&lan, false, ConnectionMode::Local},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(devices.versionsAgree(*c.board), c.agree) << c.board->uid;
        EXPECT_EQ(devices.shownConnection(*c.board), c.shown) << c.board->uid;
    }
    EXPECT_EQ(devices.shownConnection(world.board()), world.session().connectionMode())
        << "the main board shows its own link";
    EXPECT_EQ(devices.restart(lan), &lan) << "its address is known now";
    EXPECT_EQ(devices.identify(lan), &lan);
    EXPECT_EQ(devices.identify(wired), &world.board());
    ASSERT_TRUE(test::waitUntil([&] {
        return world.simulator->received(CommandTypes::COMM_SYS_RESTART) == 1 &&
               world.simulator->received(CommandTypes::COMM_BR_IDENTIFY_DEVICE) == 1;
    }));
}

} // namespace halvoro
