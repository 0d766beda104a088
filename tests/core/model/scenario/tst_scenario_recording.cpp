/*
 * Checks what a scene does with packets while it is recorded: they join or replace the stored
 * ones, are shown on their items, and are taken out again by item, remote or player. Many cases
 * call the scene directly, with a stub item that logs what it is shown. Two others drive a
 * recorded world, where scenarioMode decides whether a light's telegrams land in the scene or go
 * out through the session. Music entries are kept per player id and port, and hasMusic is the id
 * list derived from them.
 */
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/building/RegionSwitch.h"
#include "core/model/item/Item.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/items/rgb/Rgb.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/ScenarioMusic.h"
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
    // Receives the packets shown on the item. For id 66 it throws before logging, so that item's
    // list stays empty and the caller has to cope with the exception.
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

// In the first case item 1 with com 2 is already stored as st 0: the old packet is removed from
// the front and the one with st 1 appended, which leaves 9 before 1. Packets with a remoteId are
// appended without replacing, so a run of three equal ones stays three.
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
        // The scene reaches the items through the board's building, so this pointer has to be set
        // before packets are handled.
        KnxDevice board(5, "B5");
        board.building = &building;
        // Item 1 goes in first, which lets the check below take items()[0] for it.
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
        // Item 1 must have seen each of its packets once and in the order received, including
        // repeated key codes and the packet that follows the failing item 66. For the unknown item
        // 404 the expected list is empty.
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
    // The packet is stored before the missing id raises the error, so the size is 1 and not 0.
    // This exception leaves handlePackets, while one thrown by an item does not.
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
        // Counts the signal, since a redraw leaves no other trace here: an update that throws must
        // still end in exactly one changed.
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
    // A reference, so the checks see the packets as they are at that moment. The comparison at the
    // end therefore needs the copy taken in recorded.
    const std::vector<Json>& scene = building.scenario->packets;
    // Looks at this light's packets only, so the checks hold whatever the region's all-off adds
    // for other items.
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

    // The all-off yields the same item id and com 2 as the packet recorded before, so st 0 takes
    // the place of st 1 and the light still has a single packet.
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

// A question to the board made while recording (a switched light's long press asks for its
// schedules, com 29) is no part of the scene: nothing is stored, the tile is not marked, and
// nothing leaves, since the recording building takes no board states to hear the answer.
TEST(ScenarioRecording, AQuestionMadeWhileRecordingIsNeitherStoredNorSent) {
    test::RecordWorld world;
    Building& building = world.building();
    const auto light = world.item<Swl>(ItemTypes::swLight);
    const auto rgb = world.item<Rgb>(ItemTypes::rgbLight);
    const struct {
        const char* what;
        std::int64_t com;
        std::function<void()> ask;
    } questions[] = {
        {"a switched light's schedules", 29, [&] { light->getAllSchedules(); }},
        {"one schedule of it", 26, [&] { light->getSchedule("s1"); }},
        {"an item's full state", 7, [&] { light->fullStateRequest(); }},
        {"an RGB light's state", 7, [&] { rgb->requestStateOf(rgb->id); }},
    };
    for (const auto& question : questions) {
        building.scenarioMode = true;
        // The second half of the previous round sent a packet, which would spoil the check that
        // nothing leaves.
        world.session.sent.clear();
        question.ask();
        EXPECT_TRUE(building.scenario->packets.empty()) << question.what;
        EXPECT_FALSE(building.scenario->hasCommandOf(*light)) << question.what;
        EXPECT_TRUE(world.session.sent.all.empty()) << question.what;

        // Asking again outside recording proves that the call does send one packet with the
        // expected com. Without this, a question that did nothing would pass the checks above.
        building.scenarioMode = false;
        question.ask();
        ASSERT_EQ(world.session.sent.packets().size(), 1u) << question.what;
        EXPECT_EQ(world.session.sent.packets()[0]["com"], question.com) << question.what;
    }
    // What changes the light is still recorded.
    building.scenarioMode = true;
    light->sendOnOff(true);
    EXPECT_TRUE(building.scenario->hasCommandOf(*light));
}

TEST(ScenarioRecording, RecordedPacketsAreShownOnTheirItemsPassingOverBrokenOnes) {
    Building building("Home", 10);
    auto item = std::make_shared<RecordingItem>();
    item->id = 1;
    building.addItem(item);
    Scenario scene;
    // Four of the six packets lead to no item: the null, the id "1" held as text, the missing id
    // and the unknown 404. They are passed over without an exception, unlike a missing id in
    // handlePackets, and the two good ones are shown in stored order.
    scene.packets = parseJson(R"([{"id":1,"com":2,"st":1},null,{"id":"1","com":2},{"com":2},
                                   {"id":404,"com":2},{"id":1,"com":5,"v":3}])")
                        .get<std::vector<Json>>();
    scene.loadPacketsToItems(&building);
    EXPECT_EQ(item->shown, (std::vector<std::string>{R"({"id":1,"com":2,"st":1})",
                                                     R"({"id":1,"com":5,"v":3})"}));
}

TEST(ScenarioRecording, ARemotesKeyCodesGoWithoutTouchingOtherRemotesOrItems) {
    RecordingItem remoteItem;
    remoteItem.id = 7;
    int redraws = 0;
    QObject::connect(&remoteItem, &Item::changed, [&redraws] { ++redraws; });
    Scenario scene;
    // The remote's id is passed as text while the packets hold it as a number. Both packets with
    // 1234567 go, the first and the last, but 7654321 stays although it belongs to the same item
    // 7.
    scene.packets = parseJson(R"([{"id":7,"com":5,"remoteId":1234567},{"id":7,"com":5,
        "remoteId":7654321},{"id":3,"com":2},{"id":7,"com":5,"remoteId":1234567}])")
                        .get<std::vector<Json>>();
    scene.removeRemotePackets("1234567", remoteItem);
    EXPECT_EQ(dumpAll(scene.packets), R"([{"id":7,"com":5,"remoteId":7654321},{"id":3,"com":2}])");
    // Two packets went, yet the item gets one empty update and one redraw.
    EXPECT_EQ(remoteItem.shown, std::vector<std::string>{"{}"});
    EXPECT_EQ(redraws, 1);
}

TEST(ScenarioRecording, ARemoteHoldsKeyCodesOnlyUnderItsIdReadAsAnInteger) {
    Scenario scene;
    scene.packets = parseJson(R"([{"id":7,"com":5,"remoteId":1234567},{"id":7,"remoteId":"7654321"},
        null,{"id":3,"com":2}])")
                        .get<std::vector<Json>>();
    // Only a number in the packet counts, so 7654321 is not held: its packet has the id as text. 3
    // is an item id and not a remote id, and neither 12x nor the empty text is an integer.
    const std::pair<const char*, bool> cases[] = {
        {"1234567", true}, {"7654321", false}, {"", false}, {"12x", false}, {"3", false}};
    for (const auto& [remoteId, held] : cases)
        EXPECT_EQ(scene.holdsRemotePackets(remoteId), held) << remoteId;
    // A remote without item: its codes go, nothing to redraw.
    scene.removeRemotePackets("1234567");
    EXPECT_FALSE(scene.holdsRemotePackets("1234567"));
    EXPECT_EQ(scene.packets.size(), 3u);
}

namespace {

std::shared_ptr<ScenarioMusic> musicFor(std::int64_t playerId, std::int64_t port,
                                        std::string dir = {}) {
    auto music = std::make_shared<ScenarioMusic>();
    music->id = playerId;
    music->port = port;
    music->dir = std::move(dir);
    return music;
}

std::shared_ptr<MusicPlayer> playerOn(std::int64_t id, std::int64_t port) {
    ItemRecord record;
    record.id = id;
    record.on = port;
    return std::make_shared<MusicPlayer>(std::move(record));
}

} // namespace

TEST(ScenarioRecording, OneMusicEntryPerPlayerAndPortTheNewestLast) {
    Scenario scene;
    scene.syncMusic(musicFor(40, 1, "/1:/old"));
    scene.syncMusic(musicFor(41, 1));
    scene.syncMusic(musicFor(40, 2));
    const auto newer = musicFor(40, 1, "/1:/new");
    // The entries so far are 40/1, 41/1 and 40/2 as id and port. The new 40/1 drops the first and
    // goes to the end, giving 41/1, 40/2, 40/1. hasMusic follows entry by entry, so 40 stands in
    // it twice.
    scene.syncMusic(newer);
    ASSERT_EQ(scene.music.size(), 3u);
    EXPECT_EQ(scene.music.back(), newer) << "the entry itself, at the end";
    EXPECT_EQ(scene.hasMusic, (std::vector<std::int64_t>{41, 40, 40}));
    EXPECT_EQ(scene.musicOf(40), scene.music[1]) << "the first of the player";
}

// Two players of one board play on different outputs, two of different boards may share an
// output number: removing one player's music keeps every other player's.
TEST(ScenarioRecording, RemovingAPlayersMusicKeepsOtherPlayersOnTheSamePort) {
    Scenario scene;
    scene.syncMusic(musicFor(40, 1));
    scene.syncMusic(musicFor(41, 1));
    scene.syncMusic(musicFor(40, 2));
    const auto player = playerOn(40, 1);
    int redraws = 0;
    QObject::connect(player.get(), &Item::changed, [&redraws] { ++redraws; });
    EXPECT_TRUE(scene.hasCommandOf(*player));
    EXPECT_TRUE(scene.hasCommandOf(*playerOn(41, 1)));
    // Id and port both have to match: port 1 is used by 40 and 41, but that gives 42 no command.
    EXPECT_FALSE(scene.hasCommandOf(*playerOn(42, 1)));

    scene.remove(*player);
    ASSERT_EQ(scene.music.size(), 2u);
    EXPECT_EQ(scene.music[0]->id, 41);
    EXPECT_EQ(scene.music[1]->id, 40);
    EXPECT_EQ(scene.music[1]->port, 2);
    EXPECT_EQ(scene.hasMusic, (std::vector<std::int64_t>{41, 40}));
    // An entry for 40 on port 2 remains, but this player is on port 1, so the scene holds no
    // command for it any more.
    EXPECT_FALSE(scene.hasCommandOf(*player));
    EXPECT_EQ(redraws, 1);

    // A player without an entry changes nothing but the list of players, made anew.
    scene.hasMusic = {99};
    scene.removeMusic(*playerOn(42, 1));
    EXPECT_EQ(scene.music.size(), 2u);
    EXPECT_EQ(scene.hasMusic, (std::vector<std::int64_t>{41, 40}));
}
