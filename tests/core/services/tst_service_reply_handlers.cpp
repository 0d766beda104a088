/*
 * Delivers board replies to a linked world and checks what the services make of them: changes in
 * the building, signals to the screens and new requests to the board. Most replies enter through
 * fromMain and are routed to their service by command type. Lambdas connected to the signals play
 * the screens, and world.sent holds what the app asked for. For the scene lists the order counts:
 * pages are gathered, the account is saved, and then the screens are told.
 */
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/building/BuildingController.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/protocol/system/COMM_SYS_GET_GSM_INFO.h"
#include "core/protocol/system/COMM_SYS_WIFI_INFO.h"
#include "core/services/LogManager.h"
#include "core/services/ServiceManager.h"
#include "testkit/LinkWorld.h"
#include "testkit/TransportFixtures.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;

namespace {

using T = CommandTypes;

class ServiceRepliesTest : public ::testing::Test {
protected:
    // The reply is turned into text and delivered as the main board's, so it passes through
    // parsing and routing as well as the handler.
    void fromMain(T type, const Json& reply) { world.deliver(world.main(), type, reply.dump()); }
    ServiceManager& services() { return world.app().serviceManager(); }
    // Each save of the account tells the building views.
    void countSaves(std::function<void()> saved) {
        QObject::connect(&world.app().buildingController(), &BuildingController::changed,
                         std::move(saved));
    }
    // Builds one page of a list: append 0 starts the list anew, done 1 marks its last page.
    static Json page(int append, int done, std::vector<std::string> ids) {
        Json list = Json::array();
        for (const auto& id : ids)
            list.push_back({{"id", id}, {"name", "scene " + id}});
        return {{"r", 0}, {"append", append}, {"done", done}, {"list", list}};
    }
    std::vector<std::string> sceneIds() {
        std::vector<std::string> ids;
        for (const auto& scene : world.building().scenarios)
            ids.push_back(scene->id);
        return ids;
    }

    test::LinkWorld world;
};

TEST_F(ServiceRepliesTest, PagedSceneListIsKeptWholeAndSavedOnceWhenAScreenWaits) {
    int saves = 0;
    int told = 0;
    countSaves([&] { ++saves; });
    // Being connected to scenesListed is what makes a screen a waiting one; the handle is kept to
    // end that later.
    const auto screen =
        QObject::connect(&services().scenarioManagement, &ScenarioManagement::scenesListed, [&] {
            EXPECT_EQ(saves, 1); // kept before the screen hears of it
            ++told;
        });
    // Left without a done page, so the next page with append 0 has an unfinished list to throw
    // away.
    fromMain(T::COMM_BR_GET_SCENES, page(0, 0, {"stale"}));
    // A page that does not append starts the list anew.
    fromMain(T::COMM_BR_GET_SCENES, page(0, 0, {"a", "b"}));
    fromMain(T::COMM_BR_GET_SCENES, page(1, 0, {"c"}));
    // Three pages in, nothing is saved yet: that waits for the page with done 1.
    EXPECT_EQ(saves, 0);
    fromMain(T::COMM_BR_GET_SCENES, page(1, 1, {"d"}));
    EXPECT_EQ(sceneIds(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(told, 1);

    // Without a waiting screen the list is the same and nothing is kept.
    QObject::disconnect(screen);
    fromMain(T::COMM_BR_GET_SCENES, page(0, 0, {"x"}));
    fromMain(T::COMM_BR_GET_SCENES, page(1, 1, {"y"}));
    EXPECT_EQ(sceneIds(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(saves, 1);
}

TEST_F(ServiceRepliesTest, SmartSceneListTellsBothScreensAfterOneSave) {
    // One list for the save and both signals, so the comparison checks their order as well as
    // their number.
    std::vector<std::string> events;
    auto& scenes = services().scenarioManagement;
    countSaves([&] { events.push_back("save"); });
    // The slot throws to show that a failing screen neither stops the second signal nor breaks the
    // delivery.
    QObject::connect(&scenes, &ScenarioManagement::smartScenesListed, [&] {
        events.push_back("list");
        throw std::runtime_error("the dialog is gone");
    });
    QObject::connect(&scenes, &ScenarioManagement::smartScenesListedForView,
                     [&] { events.push_back("view"); });
    fromMain(T::COMM_BR_GET_SMART_SCENES, page(0, 0, {"1"}));
    fromMain(T::COMM_BR_GET_SMART_SCENES, page(1, 1, {"2"}));
    EXPECT_EQ(events, (std::vector<std::string>{"save", "list", "view"}));
    ASSERT_EQ(world.building().smartScenarios.size(), 2u);
    EXPECT_EQ(world.building().smartScenarios[1]->id, "2");
}

TEST_F(ServiceRepliesTest, SmartSceneStateReachesTheProgramAndBothSlots) {
    // A single page that both starts and ends the list. Its ids are strings while the state reply
    // carries a number, so the service has to match "17" with 17.
    fromMain(T::COMM_BR_GET_SMART_SCENES, page(0, 1, {"17", "18"}));
    std::vector<std::pair<std::int64_t, std::int64_t>> heard;
    auto& scenes = services().scenarioManagement;
    // Shared by both signals, so one reply that gets through leaves two equal entries.
    const auto hear = [&](std::int64_t id, std::int64_t active) { heard.emplace_back(id, active); };
    QObject::connect(&scenes, &ScenarioManagement::smartSceneStateChanged, hear);
    QObject::connect(&scenes, &ScenarioManagement::smartSceneStateChangedForView, hear);

    fromMain(T::COMM_BR_CHANGE_SMART_SCENE_STATE, {{"r", 0}, {"id", 17}, {"active", 2}});
    EXPECT_EQ(world.building().smartScenarios[0]->active, 2);
    // The list gave no state for this program and it stands at 1; the reply for 17 must leave it
    // so.
    EXPECT_EQ(world.building().smartScenarios[1]->active, 1);
    EXPECT_EQ(heard, (std::vector<std::pair<std::int64_t, std::int64_t>>{{17, 2}, {17, 2}}));

    // An unknown program, or a reply without "r", changes nothing and tells nobody.
    fromMain(T::COMM_BR_CHANGE_SMART_SCENE_STATE, {{"r", 0}, {"id", 99}, {"active", 0}});
    fromMain(T::COMM_BR_CHANGE_SMART_SCENE_STATE, {{"id", 18}, {"active", 0}});
    EXPECT_EQ(world.building().smartScenarios[1]->active, 1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ServiceRepliesTest, WifiReplies) {
    auto& wifi = services().espManager;
    std::vector<std::string> ssids;
    int connected = 0;
    QObject::connect(&wifi, &EspManager::wifiInfo,
                     [&](const COMM_SYS_WIFI_INFO& info, KnxDevice& board) {
                         EXPECT_EQ(&board, &world.main());
                         ssids.push_back(info.ssid);
                     });
    QObject::connect(&wifi, &EspManager::wifiConnected, [&] { ++connected; });
    const Json info = {{"r", 0},         {"mac", "AA:BB"}, {"connected", true},
                       {"ssid", "home"}, {"pass", "p"},    {"list", Json::array()}};
    // The same body under two command types must reach the same signal, once each.
    fromMain(T::COMM_SYS_WIFI_INFO, info);
    fromMain(T::COMM_SYS_WIFI_INFO_RESPONSE, info);
    fromMain(T::COMM_SYS_WIFI_INFO, {{"r", 0}}); // unreadable: dropped
    EXPECT_EQ(ssids, (std::vector<std::string>{"home", "home"}));

    // A result other than 0 is a failure, so no connection is announced.
    fromMain(T::COMM_SYS_WIFI_CONNECT, {{"r", 1}});
    EXPECT_EQ(connected, 0);
    fromMain(T::COMM_SYS_WIFI_CONNECT, {{"r", 0}});
    EXPECT_EQ(connected, 1);

    // After a disconnect or a new password the board is asked again.
    fromMain(T::COMM_SYS_WIFI_DISCONNECT, {{"r", 0}});
    fromMain(T::COMM_SYS_WIFI_CHANGE_PASS, {{"r", 0}});
    const auto asked = world.sent.of(T::COMM_SYS_WIFI_INFO);
    // Exactly two, one for each reply just delivered; the information and connect replies before
    // them asked nothing.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].device, &world.main());
}

TEST_F(ServiceRepliesTest, GsmInformationReachesItsSlotOnlyForTheUsersBoard) {
    std::vector<std::string> operators;
    QObject::connect(&services().gsmManagement, &GsmManagement::gsmInfo,
                     [&](const COMM_SYS_GET_GSM_INFO& info) {
                         EXPECT_EQ(info.signal, 21);
                         EXPECT_TRUE(info.registered);
                         operators.push_back(info.operatorName);
                     });
    const Json info = {
        {"r", 0},        {"signal", 21},         {"isOk", true}, {"registered", true},
        {"mqtt", false}, {"operator", "IR-MCI"}, {"simState", 1}};
    fromMain(T::COMM_SYS_GET_GSM_INFO, info);
    // Must not be taken for GSM information: the operator list stays at one.
    fromMain(T::COMM_SYS_SEND_USSD, {{"r", 0}});
    EXPECT_EQ(operators, (std::vector<std::string>{"IR-MCI"}));

    // A board the signed-in user does not have is not listened to.
    KnxDevice stranger;
    // Shares the main board's context but has a uid outside the user's boards. It is handed to the
    // service directly, since fromMain speaks only for the main board.
    stranger.uid = "NOT-MINE";
    stranger.context = world.main().context;
    services().gsmManagement.handleCommand(stranger, T::COMM_SYS_GET_GSM_INFO, info);
    EXPECT_EQ(operators.size(), 1u);
}

TEST_F(ServiceRepliesTest, RemoteLearningRepliesReachTheirSlots) {
    auto& remotes = services().remoteManagement;
    int learning = 0;
    std::vector<Json> captured;
    QObject::connect(&remotes, &RemoteManagement::learnStarted, [&] { ++learning; });
    QObject::connect(&remotes, &RemoteManagement::remoteCaptured,
                     [&](const Json& reply) { captured.push_back(reply); });
    // A reply with learn 0 announces nothing; of these two only the one with learn 1 counts.
    fromMain(T::COMM_SYS_GET_REMOTES, {{"r", 0}, {"learn", 0}});
    fromMain(T::COMM_SYS_GET_REMOTES, {{"r", 0}, {"learn", 1}});
    fromMain(T::COMM_SYS_REMOTE_CAPTURED, {{"r", 0}, {"code", "0xF00D"}});
    EXPECT_EQ(learning, 1);
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0]["code"], "0xF00D");
}

TEST_F(ServiceRepliesTest, LogsAreAskedOnceAndJanuaryAlsoRecordsTheDecemberBefore) {
    Building& building = world.building();
    // Logs need admin rights; the last test shows downloadLogs recording no month without them.
    building.isAdmin = true;
    // Noon in the middle of the month, in local time, lies well away from either month's edge.
    const QDateTime midJanuary(QDate(2027, 1, 15), QTime(12, 0));
    world.clock.advance(midJanuary.toMSecsSinceEpoch() - world.clock.nowMs());

    LogManager(building).getLogs();
    // The month before crosses the year: from month 1 of 2027 back to month 12 of 2026, key
    // 202612.
    EXPECT_EQ(building.logMonths,
              (std::map<std::string, bool>{{"202612", true}, {"202701", true}}));
    const auto asked = world.sent.of(T::COMM_SYS_GET_LOGS);
    // Two months are recorded, yet a single request goes out.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].device, &world.main());
    EXPECT_EQ(asked[0].json["id"], 0);

    // The reply marks the logs as arrived: they are not asked again in this run.
    fromMain(T::COMM_SYS_GET_LOGS,
             {{"log", {{{"id", test::LinkWorld::lightId}, {"t", 5}}, {{"t", 6}}}}});
    EXPECT_TRUE(building.logsLoaded);
    // The entry with only "t" names no item and is dropped, which leaves the one with t 5.
    ASSERT_EQ(world.item(test::LinkWorld::lightId)->logs.size(), 1u);
    EXPECT_EQ(world.item(test::LinkWorld::lightId)->logs[0]["t"], 5);
    // A new LogManager still knows, because logsLoaded is kept in the building.
    LogManager(building).getLogs();
    EXPECT_EQ(world.sent.count(T::COMM_SYS_GET_LOGS), 1u);
}

TEST_F(ServiceRepliesTest, AFirmwareAnswerIsKeptAsDataAndStartsNothing) {
    // Whatever address the answer names, this client only keeps it for the screens.
    const std::size_t pending = world.clock.pendingTasks();
    const Json answer = {{"uid", world.main().uid}, {"version", 7}, {"url", "http://lan/x.sh"}};
    // A board answers it enciphered under its key: in plain that frame is a panel registration.
    const std::string key = "0123456789abcdef";
    // Routed by hand instead of through fromMain, because the key is needed both to build the
    // frame and to read it.
    world.app().boardMessages().route(
        BoardMessage(test::legacyFrame(T::COMM_DEVICE_CHECK_FIRMWARE, answer.dump(), key), {},
                     nullptr, &world.main(), key));
    const auto& kept = services().firmwareUpdateManagement.checkFirmwareReplies();
    ASSERT_EQ(kept.count(world.main().id), 1u);
    EXPECT_EQ((*kept.at(world.main().id).reply)["url"], "http://lan/x.sh");
    EXPECT_TRUE(world.sent.all.empty());
    // Compared with the count from before the answer, so a task put off until later would show
    // too.
    EXPECT_EQ(world.clock.pendingTasks(), pending);
}

// Months are padded to two digits, 3 giving 03, so the keys sort by time in the building's map.
// Without admin rights downloadLogs leaves that map empty.
TEST(LogManager, MonthKeysAndAccess) {
    EXPECT_EQ(LogManager::monthKey(2026, 3), "202603");
    EXPECT_EQ(LogManager::monthKey(2026, 11), "202611");
    test::LinkWorld world;
    world.building().isAdmin = false;
    LogManager(world.building()).downloadLogs(2026, 3);
    EXPECT_TRUE(world.building().logMonths.empty());
}

} // namespace
