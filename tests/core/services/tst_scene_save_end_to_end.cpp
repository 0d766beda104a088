// A scene's life on the simulated main board: recorded, written by file transfer, listed, run,
// read back and deleted.
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "core/services/ScenarioActions.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"

#include <algorithm>

using namespace halvoro;

namespace {

// Follows one scene through the app and the simulated board and checks both sides: the building
// and scene objects here, the file store, item states and received commands there. The steps build
// on each other, so the id and the JSON taken at recording serve until the end. Waits run until a
// condition holds, because the board's answers arrive while events are handled. The helper looks
// up an id in the building's list and passes over null entries.
bool sceneListed(const Building& building, const std::string& id) {
    return std::any_of(building.scenarios.begin(), building.scenarios.end(),
                       [&](const auto& scene) { return scene && scene->id == id; });
}

} // namespace

TEST(SceneSaveEndToEnd, ARecordedSceneIsSavedListedRunReadBackAndDeleted) {
    test::SimulatedBoardWorld world;
    const std::int64_t lightId = test::itemIdOf(ItemTypes::swLight);
    // Off on the board from the start, so a later 1 can only come from running the scene.
    world.boardItems = Json::array({Json{{"id", lightId}, {"st", 0}}});
    ASSERT_NO_FATAL_FAILURE(
        world.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    CapturedSnackbars snackbars(world.app().snackbar());
    world.app().language() = Language::English;
    ScenarioActions& actions = world.app().scenarioActions();
    Building& building = world.world->building();
    const auto light = world.world->item<Swl>(ItemTypes::swLight);
    const auto player = world.world->item<MusicPlayer>(ItemTypes::musicPlayer);
    const auto boardState = [&] {
        // A light without "st" reads as -1, which is neither the off nor the on the test looks
        // for.
        return world.simulator->items().state(lightId)->value("st", -1);
    };

    // Recorded: the light shows on, the board never hears of it.
    actions.record(building);
    light->sendOnOff(true);
    auto music = std::make_shared<ScenarioMusic>(*player);
    music->dir = "/1:/Jazz";
    building.scenario->syncMusic(music);
    EXPECT_EQ(light->st, 1);
    EXPECT_EQ(world.simulator->received(CommandTypes::COMM_BR_SEND_TELEGRAM), 0);
    const std::string id = building.scenario->id;
    // Taken before saving, since save puts the name into the scene; the file may differ from this
    // in the name alone.
    const Json recorded = building.scenario->toJson();

    bool saved = false;
    actions.save(building, "Evening", [&saved] { saved = true; });
    ASSERT_TRUE(test::waitUntil([&] { return saved; }));
    EXPECT_EQ(building.scenario->id, id);
    EXPECT_EQ(building.scenario->name, "Evening");
    const auto file = world.simulator->fileStore().get(
        QString::fromStdString(ScenarioActions::kSceneFolder + id));
    ASSERT_TRUE(file);
    const auto text = ScenarioActions::sceneFileText(*file);
    ASSERT_TRUE(text);
    Json expected = recorded;
    expected["name"] = "Evening";
    EXPECT_EQ(*text, expected.dump()) << "the scene file, byte for byte";
    // The saved callback does not promise a new list, so that is waited for separately.
    ASSERT_TRUE(test::waitUntil([&] { return sceneListed(building, id); }));
    ASSERT_FALSE(snackbars.shown.empty());
    EXPECT_EQ(snackbars.shown.back().second, "Scenario Evening saved successfully");
    EXPECT_EQ(boardState(), 0) << "saving runs nothing";

    // Run: the board replays the telegram and reports the light, and hears the music.
    building.scenarioMode = false;
    // Recording left the app's light at 1. Setting it back to 0 makes the wait below depend on the
    // board's report.
    light->onUpdateItem(Json{{"id", lightId}, {"st", 0}});
    actions.run(*building.scenario, building);
    ASSERT_TRUE(test::waitUntil([&] { return boardState() == 1 && light->st == 1; }));
    EXPECT_EQ(world.simulator->sceneMusic(player->id).value("dir", ""), "/1:/Jazz");
    EXPECT_EQ(world.simulator->received(CommandTypes::COMM_BR_RUN_SCENE), 1);

    // Read back as the list's entry, which then holds the whole scene.
    const auto entry = *std::find_if(building.scenarios.begin(), building.scenarios.end(),
                                     [&](const auto& scene) { return scene->id == id; });
    // The list gives the entry without its content; loadAsync fills in this same object.
    EXPECT_FALSE(entry->loaded);
    std::optional<std::string> loaded;
    actions.loadAsync(entry, building, [&loaded](const std::string& read) { loaded = read; });
    ASSERT_TRUE(test::waitUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(*loaded, expected.dump());
    EXPECT_TRUE(entry->loaded);
    EXPECT_EQ(entry->toJson(), expected);

    // Deleted: the board's list no longer names it.
    actions.remove(*entry, building);
    // remove is given no callback, so the vanished file is the sign that the board has finished.
    // Only then is the list asked for, which makes the answer one from after the deletion.
    ASSERT_TRUE(test::waitUntil([&] {
        return !world.simulator->fileStore().get(
            QString::fromStdString(ScenarioActions::kSceneFolder + id));
    }));
    actions.requestList(building);
    ASSERT_TRUE(test::waitUntil([&] { return !sceneListed(building, id); }));
}
