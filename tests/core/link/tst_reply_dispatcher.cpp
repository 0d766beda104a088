#include "core/link/BluetoothRequestGate.h"
#include "core/link/ReplyDispatchTable.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/security/Security.h"
#include "core/model/items/swl/Swl.h"
#include "core/protocol/ReplyBody.h"
#include "core/services/ServiceManager.h"
#include "testkit/CommandTypesPrinter.h"
#include "testkit/LinkWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

using T = CommandTypes;

TEST(ReplyDispatchTable, EachTypeHasItsStep) {
    const std::pair<T, ReplyStep> cases[] = {
        {T::COMM_AUDIO_BT_KEY_REQUEST, ReplyStep::BluetoothKeyRequest},
        {T::COMM_SYS_SET_RESCUE_CONFIG, ReplyStep::RescueConfig},
        {T::COMM_SYS_GET_INFO, ReplyStep::Session},
        {T::COMM_SYS_RECONNECT, ReplyStep::Session},
        {T::COMM_SYS_RELOAD_DATABASE, ReplyStep::Session},
        {T::COMM_SYS_NET_DEVICES, ReplyStep::Session},
        {T::COMM_SYS_GET_TIME, ReplyStep::Session},
        {T::COMM_SYS_SET_LOCATION, ReplyStep::Session},
        {T::COMM_SYS_DEVICES_INFO, ReplyStep::DevicesInfo},
        {T::COMM_SYS_CANCEL_SUPPORT, ReplyStep::CancelSupport},
        {T::COMM_SYS_GET_LOGS, ReplyStep::Logs},
        {T::COMM_BR_UPDATE_ITEM, ReplyStep::ItemStates},
        {T::COMM_BR_GET_ALL_ITEM_STATES, ReplyStep::ItemStates},
        {T::COMM_FTP_SCAN_PATH, ReplyStep::FileExplorer},
        {T::COMM_FTP_MOVE_FILES, ReplyStep::FileExplorer},
        {T::COMM_SYS_WIFI_INFO, ReplyStep::Wifi},
        {T::COMM_SYS_WIFI_CHANGE_PASS, ReplyStep::Wifi},
        {T::COMM_BR_GET_SCENES, ReplyStep::Scenes},
        {T::COMM_BR_RUN_SCENE, ReplyStep::Scenes},
        {T::COMM_FTP_DONE, ReplyStep::TransferDone},
        // session replies the transports hand to the session handlers themselves
        {T::COMM_SYS_LOGIN, ReplyStep::None},
        {T::COMM_SYS_PING, ReplyStep::None},
        {T::COMM_FTP_FILE_DATA, ReplyStep::None},
        {T::COMM_SYS_CHECK_SECURITY, ReplyStep::None},
    };
    for (const auto& [type, step] : cases)
        EXPECT_EQ(replyStepFor(type), step) << commandTypeName(type);
}

class ReplyDispatcherTest : public ::testing::Test {
protected:
    ReplyDispatcherTest() {
        light = world.item<Swl>(test::LinkWorld::lightId);
        otherLight = world.item<Swl>(test::LinkWorld::dependentLightId);
        light->addListener([this] { ++lightRedraws; });
    }
    void fromMain(T type, const std::string& text, const MessageOrigin& origin = {}) {
        world.dispatcher().commandParser(world.main(), test::receivedOf(type), text, origin);
    }

    test::LinkWorld world;
    std::shared_ptr<Swl> light;
    std::shared_ptr<Swl> otherLight;
    int lightRedraws = 0;
};

TEST_F(ReplyDispatcherTest, ItemUpdateReachesItemsOfEveryBoard) {
    fromMain(T::COMM_BR_UPDATE_ITEM, R"({"r":0,"packets":[{"id":1002,"st":1}]})");
    EXPECT_EQ(otherLight->st, 1) << "item on another board of the building";
    EXPECT_EQ(light->st, 0);
    EXPECT_EQ(lightRedraws, 0) << "nothing the light shows changed";
}

TEST_F(ReplyDispatcherTest, SceneRecordingKeepsItemStates) {
    world.building().scenarioMode = true;
    fromMain(T::COMM_BR_GET_ALL_ITEM_STATES, R"({"r":0,"packets":[{"id":1001,"st":1}]})");
    EXPECT_EQ(light->st, 0);
    EXPECT_EQ(lightRedraws, 0);
}

TEST_F(ReplyDispatcherTest, ControlCharactersInStatesAreCleaned) {
    const std::string text = "{\n\"r\":0,\"packets\":[{\"id\":1001,\"com\":19,\"st\":1,"
                             "\"log\":[{\"t\":1,\"v\":\"a\nb\tc\"}]}]}";
    world.dispatcher().updateItems(world.main(), text);
    ASSERT_EQ(light->logs.size(), 1u);
    EXPECT_EQ(light->logs[0]["v"], "a\nbc") << "line feed kept, tab dropped";
    EXPECT_EQ(light->st, 1) << "a line feed between keys does not spoil the body";
}

TEST_F(ReplyDispatcherTest, BrokenPacketEndsTheUpdate) {
    fromMain(T::COMM_BR_UPDATE_ITEM,
             R"({"packets":[{"id":1001,"st":1},{"st":1},{"id":1002,"st":1}]})");
    EXPECT_EQ(light->st, 1);
    EXPECT_EQ(otherLight->st, 0);
}

TEST_F(ReplyDispatcherTest, FailingTypeStepKeepsTheMessageFromTheItems) {
    fromMain(T::COMM_SYS_NET_DEVICES, "not json");
    fromMain(T::COMM_SYS_WIFI_INFO, "[1]");
    EXPECT_EQ(lightRedraws, 0);
    fromMain(T::COMM_SYS_WIFI_INFO, R"({"r":0,"st":1})");
    EXPECT_EQ(light->st, 1) << "a handler that drops the reply still lets the items see it";
}

TEST_F(ReplyDispatcherTest, FailingItemEndsTheItemStep) {
    fromMain(T::COMM_BR_REFRESH_ALL, R"({"st":"on"})");
    EXPECT_EQ(lightRedraws, 0);
}

TEST_F(ReplyDispatcherTest, SessionRepliesReachTheSessionHandlers) {
    Json time;
    world.app().serviceManager.authenticationManagement.onTime = [&time](const Json& reply) {
        time = reply;
    };
    fromMain(T::COMM_SYS_GET_TIME, R"({"r":0,"h":7,"st":1})");
    EXPECT_EQ(time["h"], 7);
    EXPECT_EQ(light->st, 1) << "the items see the reply too";
}

// A mixed building: switched lights, dimmers and curtains on every board, one id on two boards.
Json mixedItems() {
    using test::LinkWorld;
    return Json::array({LinkWorld::itemRecord(2001, 100, ItemTypes::dimLight),
                        LinkWorld::itemRecord(2002, 100, ItemTypes::curtain),
                        LinkWorld::itemRecord(2003, 100), LinkWorld::itemRecord(2004, 101),
                        LinkWorld::itemRecord(2005, 102),
                        LinkWorld::itemRecord(2006, 102, ItemTypes::dimLight),
                        LinkWorld::itemRecord(2003, 102), LinkWorld::itemRecord(2007, 100)});
}

// Every item's state, log and redraw count, one line each.
class ItemsSeen {
public:
    explicit ItemsSeen(Building& building) : building_(building) {
        redraws_.resize(building.items.size());
        for (std::size_t i = 0; i < building.items.size(); ++i)
            building.items[i]->addListener([this, i] { ++redraws_[i]; });
    }
    std::string describe() const {
        std::string out;
        for (std::size_t i = 0; i < building_.items.size(); ++i) {
            const Item& item = *building_.items[i];
            out += std::to_string(item.id) + "@" + std::to_string(item.deviceId);
            if (const auto* light = dynamic_cast<const Swl*>(&item))
                out += " st " + std::to_string(light->st) + " key " + std::to_string(light->keyId) +
                       (light->byKey ? " byKey" : "") + (light->hasSchedule ? " scheduled" : "");
            out += " logs " + Json(item.logs).dump() + " redraws " + std::to_string(redraws_[i]);
            out += "\n";
        }
        return out;
    }

private:
    Building& building_;
    std::vector<int> redraws_;
};

// The plain rule the dispatcher must match: the item-state step, then every item of the board
// gets the whole message in order, until one fails.
void handToEveryItem(test::LinkWorld& world, KnxDevice& board, T type, const std::string& text) {
    if (replyStepFor(type) == ReplyStep::ItemStates && !world.building().scenarioMode)
        world.dispatcher().updateItems(board, text);
    try {
        const Json body = decodeReplyBody(text);
        for (const auto& item : board.items())
            item->onUpdateItem(body);
    } catch (const std::exception&) {
    }
}

TEST(ReplyItemDispatch, ItemsEndAsIfEveryItemOfTheBoardGotEveryMessage) {
    enum Board { Main, Follower, Dependent };
    struct Case {
        Board from;
        T type;
        const char* text;
    };
    const Case cases[] = {
        {Main, T::COMM_BR_UPDATE_ITEM,
         R"({"r":0,"packets":[{"id":2003,"st":1},{"id":1002,"st":1}]})"},
        {Dependent, T::COMM_BR_UPDATE_ITEM,
         R"({"packets":[{"id":1001,"st":2},{"id":2005,"keyId":4}]})"},
        {Main, T::COMM_SYS_WIFI_INFO, R"({"r":0,"st":1})"},
        {Dependent, T::COMM_SYS_GET_TIME, R"({"keyId":7,"byKey":true,"h":1})"},
        {Main, T::COMM_BR_REFRESH_ALL, R"({"st":0,"keySt":"x"})"},
        {Main, T::COMM_BR_REFRESH_ALL, R"({"com":19,"log":[{"t":1,"v":"on"}]})"},
        {Follower, T::COMM_BR_REFRESH_ALL, R"({"st":1,"hasSchedule":true})"},
        {Follower, T::COMM_BR_REFRESH_ALL, R"({"reset":1})"},
        {Main, T::COMM_BR_GET_ALL_ITEM_STATES,
         "{\n\"st\":2,\"packets\":[{\"id\":2001,\"com\":19,\"log\":[{\"v\":\"a\tb\"}]}]}"},
        {Main, T::COMM_BR_GET_ALL_ITEM_STATES, "{\n\"st\":3,\"packets\":[{\"id\":2007,\"st\":1}]}"},
        {Main, T::COMM_BR_REFRESH_ALL, R"({"r":0,"other":{"st":1},"hasSchedule":false})"},
        {Dependent, T::COMM_BR_REFRESH_ALL, R"({"st":1})"},
        {Main, T::COMM_BR_REFRESH_ALL, "not json"},
        {Main, T::COMM_BR_REFRESH_ALL, "[1]"},
    };
    test::LinkWorld dispatched(mixedItems());
    test::LinkWorld reference(mixedItems());
    const ItemsSeen seenDispatched(dispatched.building());
    const ItemsSeen seenReference(reference.building());
    const auto boardOf = [](test::LinkWorld& world, Board board) -> KnxDevice& {
        return board == Main       ? world.main()
               : board == Follower ? world.follower()
                                   : world.dependent();
    };
    for (const Case& c : cases) {
        dispatched.dispatcher().commandParser(boardOf(dispatched, c.from), test::receivedOf(c.type),
                                              c.text, {});
        handToEveryItem(reference, boardOf(reference, c.from), c.type, c.text);
        ASSERT_EQ(seenDispatched.describe(), seenReference.describe()) << "after " << c.text;
    }
    EXPECT_NE(seenReference.describe().find("redraws 0"), std::string::npos)
        << "some item saw nothing it shows change";
}

TEST_F(ReplyDispatcherTest, DeviceList) {
    struct Case {
        const char* entry;
        std::int64_t boardId;
        ConnectionMode reported;
        std::int64_t reportedDv;
        bool addressed;
    };
    const Case cases[] = {
        {R"({"id":102,"dv":3})", 102, ConnectionMode::Wire, 3, false},
        {R"({"id":102,"dv":3,"ip":"10.0.0.5"})", 102, ConnectionMode::Local, 3, true},
        {R"({"id":102,"dv":0})", 102, ConnectionMode::NotConnected, 0, false},
        {R"({"id":100,"dv":3})", 100, ConnectionMode::NotConnected, 3, false},
    };
    for (const Case& c : cases) {
        test::LinkWorld fresh;
        KnxDevice& board = c.boardId == 100 ? fresh.main() : fresh.dependent();
        board.reportedConnectionMode = ConnectionMode::Blocked;
        int told = 0;
        fresh.main().onDevicesInfo = [&told] { ++told; };
        const std::string text =
            std::string(R"({"devices":[{"id":999,"dv":1},{"id":101},)") + c.entry + "]}";
        fresh.dispatcher().commandParser(fresh.main(), test::receivedOf(T::COMM_SYS_DEVICES_INFO),
                                         text, {});
        EXPECT_EQ(board.reportedConnectionMode, c.reported) << c.entry;
        EXPECT_EQ(board.reportedDv, c.reportedDv) << c.entry;
        EXPECT_EQ(board.ip == QHostAddress(QStringLiteral("10.0.0.5")), c.addressed) << c.entry;
        EXPECT_EQ(fresh.follower().reportedDv, 0) << "an entry without \"dv\" is skipped";
        EXPECT_EQ(told, 1) << c.entry;
    }
}

TEST_F(ReplyDispatcherTest, DeviceListMovesABoardWithKeysOnlyWhenAuthenticated) {
    test::giveKeys(world.dependent());
    const std::string text = R"({"devices":[{"id":102,"dv":3,"ip":"10.0.0.5"}]})";
    fromMain(T::COMM_SYS_DEVICES_INFO, text);
    EXPECT_TRUE(world.dependent().ip.isNull());
    fromMain(T::COMM_SYS_DEVICES_INFO, text,
             MessageOrigin{
                 .sender = {}, .fromMqtt = false, .authenticated = true, .mqttConnection = {}});
    EXPECT_EQ(world.dependent().ip, QHostAddress(QStringLiteral("10.0.0.5")));
}

TEST_F(ReplyDispatcherTest, RescueConfigurationMarksTheNamedBoard) {
    fromMain(T::COMM_SYS_SET_RESCUE_CONFIG, R"({"r":1,"uid":"HV-MAIN-2"})");
    EXPECT_FALSE(world.dependent().rescueConfigApplied);
    fromMain(T::COMM_SYS_SET_RESCUE_CONFIG, R"({"r":0,"uid":"NOT-OURS"})");
    fromMain(T::COMM_SYS_SET_RESCUE_CONFIG, R"({"r":0,"uid":"HV-MAIN-2"})");
    EXPECT_TRUE(world.dependent().rescueConfigApplied);
    EXPECT_FALSE(world.main().rescueConfigApplied);
}

TEST_F(ReplyDispatcherTest, CancelSupportCallsBackAndSurvivesItsFailure) {
    int called = 0;
    world.main().onCancelSupport = [&called] {
        ++called;
        throw std::runtime_error("screen gone");
    };
    fromMain(T::COMM_SYS_CANCEL_SUPPORT, R"({"r":0,"st":1})");
    EXPECT_EQ(called, 1);
    EXPECT_EQ(light->st, 1) << "the items see the reply too";
}

TEST_F(ReplyDispatcherTest, OneBluetoothPairingDialogAtATime) {
    int opened = 0;
    std::function<void()> close;
    world.app().bluetoothGate.openDialog = [&](Building* building, const Json& request, KnxDevice&,
                                               std::function<void()> onClose) {
        ++opened;
        EXPECT_EQ(building, &world.building());
        EXPECT_EQ(request["port"], 2);
        close = std::move(onClose);
    };
    const std::string request = R"({"name":"Phone","id":1,"port":2})";
    fromMain(T::COMM_AUDIO_BT_KEY_REQUEST, request);
    world.clock.advance(1000);
    fromMain(T::COMM_AUDIO_BT_KEY_REQUEST, request);
    EXPECT_EQ(opened, 1);
    close();
    world.clock.advance(4999);
    fromMain(T::COMM_AUDIO_BT_KEY_REQUEST, request);
    EXPECT_EQ(opened, 1) << "closed less than 5 s ago";
    world.clock.advance(1001);
    fromMain(T::COMM_AUDIO_BT_KEY_REQUEST, request);
    EXPECT_EQ(opened, 2);
    close();
    world.clock.advance(5000);
}

TEST(BuildingReplies, MainBoardAlarmRepliesReachTheFirstPanel) {
    // Two alarm panels on the second board: only the building's dispatch reaches them from
    // the main board.
    const Json records = test::itemRecordsOfEveryKind();
    Json panels = Json::array();
    for (const std::int64_t id : {2001, 2002}) {
        Json record = records[std::size_t(ItemTypes::security)];
        record["id"] = id;
        record["device_id"] = 101;
        panels.push_back(record);
    }
    test::ItemWorld world(panels);
    const auto first = std::dynamic_pointer_cast<Security>(world.building().findItem(2001));
    const auto second = std::dynamic_pointer_cast<Security>(world.building().findItem(2002));
    ASSERT_TRUE(first && second);
    const std::string log = R"({"r":0,"com":19,"log":[{"t":5}]})";
    world.app.app.messageHandlers.dispatcher().commandParser(
        world.mainBoard(), test::receivedOf(T::COMM_SYS_CHECK_SECURITY), log, {});
    EXPECT_EQ(first->logs.size(), 1u);
    EXPECT_TRUE(second->logs.empty());
}

} // namespace
