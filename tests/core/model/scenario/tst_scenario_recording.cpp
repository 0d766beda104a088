#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/building/RegionSwitch.h"
#include "core/model/item/Item.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/scenario/Scenario.h"
#include "core/protocol/system/COMM_SYS_GET_LOGS.h"
#include "core/support/JsonCodec.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace halvoro;

namespace {

// Shows what reaches it; item 66 fails on every packet.
class RecordingItem : public Item {
public:
    void onUpdateItem(const Json& json, const Command*) override {
        if (id == 66) throw std::runtime_error("cannot show it");
        shown.push_back(json.dump());
    }
    std::vector<std::string> shown;
};

std::string dumpAll(const std::vector<Json>& packets) {
    return Json(packets).dump();
}

} // namespace

TEST(ScenarioRecording, KeepsOnePacketPerItemAndCommandAndEveryRemoteKey) {
    const struct {
        const char* what;
        const char* stored;
        const char* received;
        const char* kept;
    } cases[] = {
        {"same item and code: the newer replaces, at the end",
         R"([{"id":1,"com":2,"st":0},{"id":9,"com":2}])", R"([{"id":1,"com":2,"st":1}])",
         R"([{"id":9,"com":2},{"id":1,"com":2,"st":1}])"},
        {"other code of the same item: both stay", R"([{"id":1,"com":2,"st":1}])",
         R"([{"id":1,"com":5,"v":3}])", R"([{"id":1,"com":2,"st":1},{"id":1,"com":5,"v":3}])"},
        {"remote key codes all stay, in order", R"([])",
         R"([{"id":1,"com":7,"remoteId":4},{"id":1,"com":7,"remoteId":4},{"id":1,"com":7,"remoteId":4}])",
         R"([{"id":1,"com":7,"remoteId":4},{"id":1,"com":7,"remoteId":4},{"id":1,"com":7,"remoteId":4}])"},
        {"a plain telegram replaces a key code of the same item and code",
         R"([{"id":1,"com":7,"remoteId":4}])", R"([{"id":1,"com":7}])", R"([{"id":1,"com":7}])"},
        {"an unknown item is kept without effect", R"([null])", R"([{"id":404,"com":2}])",
         R"([null,{"id":404,"com":2}])"},
        {"an item that fails is logged and recording goes on", R"([])",
         R"([{"id":66,"com":2},{"id":1,"com":2}])", R"([{"id":66,"com":2},{"id":1,"com":2}])"},
    };
    for (const auto& c : cases) {
        Building building("Home", 10);
        KnxDevice board(5, "B5");
        board.building = &building;
        for (const std::int64_t id : {1, 66}) {
            auto item = std::make_shared<RecordingItem>();
            item->id = id;
            building.addItem(item);
        }
        Scenario scene;
        scene.packets = parseJson(c.stored).get<std::vector<Json>>();
        const auto received = parseJson(c.received).get<std::vector<Json>>();
        scene.handlePackets(received, board);
        EXPECT_EQ(dumpAll(scene.packets), parseJson(c.kept).dump()) << c.what;

        std::vector<std::string> shownOnItem1;
        for (const Json& packet : received)
            if (packet["id"] == 1) shownOnItem1.push_back(packet.dump());
        EXPECT_EQ(std::static_pointer_cast<RecordingItem>(building.items()[0])->shown, shownOnItem1)
            << c.what;
    }
}

TEST(ScenarioRecording, APacketWithoutItemIdIsKeptAndReportedToTheCaller) {
    Building building("Home", 10);
    KnxDevice board(5, "B5");
    board.building = &building;
    Scenario scene;
    EXPECT_THROW(scene.handlePackets({Json{{"com", 2}}}, board), std::exception);
    EXPECT_EQ(scene.packets.size(), 1u);
}

TEST(ScenarioRecording, RemovingAnItemsCommandsRedrawsItEvenWhenItsUpdateShowsNothingNew) {
    // Item 1 shows nothing new for an empty update, item 66 fails on it: both are redrawn, so
    // that their tiles drop the scene's mark.
    Scenario scene;
    for (const std::int64_t id : {1, 66}) {
        RecordingItem item;
        item.id = id;
        int redraws = 0;
        QObject::connect(&item, &Item::changed, [&redraws] { ++redraws; });
        scene.packets = {Json{{"id", id}, {"com", 2}}, Json{{"id", 9}, {"com", 2}}};
        scene.removePackets(item);
        EXPECT_EQ(dumpAll(scene.packets), R"([{"id":9,"com":2}])") << id;
        EXPECT_EQ(redraws, 1) << id;
    }
}

// While the building records a scene, the telegrams of its items and of its regions' all-on and
// all-off go into the scene, whatever link the boards have, and the items show them; none
// reaches the router. The building's other commands leave as ever, and once the recording ends
// its telegrams leave again.
TEST(ScenarioRecording, ARecordingBuildingsTelegramsGoIntoTheSceneNotToTheRouter) {
    test::RecordWorld world;
    Building& building = world.building();
    const auto light = world.item<Swl>(ItemTypes::swLight);
    const std::vector<Json>& scene = building.scenario->packets;
    const auto sceneOfLight = [&] {
        std::vector<Json> packets;
        for (const Json& packet : scene)
            if (packet["id"] == light->id) packets.push_back(packet);
        return packets;
    };
    building.scenarioMode = true;

    light->sendOnOff(true);
    EXPECT_TRUE(world.session.sent.all.empty());
    EXPECT_EQ(sceneOfLight(), (std::vector<Json>{Json{{"id", light->id}, {"com", 2}, {"st", 1}}}));
    EXPECT_EQ(light->st, 1) << "the light shows what the scene sets";

    switchRegionLights(building, light->regionId, false);
    EXPECT_TRUE(world.session.sent.all.empty());
    EXPECT_EQ(sceneOfLight(), (std::vector<Json>{Json{{"id", light->id}, {"com", 2}, {"st", 0}}}));
    EXPECT_EQ(light->st, 0);

    light->sendCommand(COMM_SYS_GET_LOGS(0));
    EXPECT_EQ(world.session.sent.count(CommandTypes::COMM_SYS_GET_LOGS), 1u)
        << "a command that is no telegram leaves";

    building.scenarioMode = false;
    const std::vector<Json> recorded = scene;
    light->sendOnOff(true);
    EXPECT_EQ(world.session.sent.packets(),
              (std::vector<Json>{Json{{"id", light->id}, {"com", 2}, {"st", 1}}}));
    EXPECT_EQ(scene, recorded);
}
