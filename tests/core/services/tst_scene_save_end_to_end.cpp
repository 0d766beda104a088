// A recorded scene saved to the simulated main board by file transfer.
#include "core/model/scenario/Scenario.h"
#include "core/services/ScenarioActions.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"

#include <algorithm>

using namespace halvoro;

TEST(SceneSaveEndToEnd, TheRecordedSceneIsWrittenToTheBoardAndAppearsInItsList) {
    test::SimulatedBoardWorld world;
    ASSERT_NO_FATAL_FAILURE(world.start(test::BoardRoute::UdpWithKeys));
    CapturedSnackbars snackbars(world.app().snackbar());
    Building& building = world.world->building();
    building.scenarioMode = true;
    building.scenario = std::make_shared<Scenario>();
    building.scenario->packets.push_back(Json{{"id", 1001}, {"com", 2}, {"st", 1}});
    const int listsBefore = world.simulator->received(CommandTypes::COMM_BR_GET_SCENES);

    bool saved = false;
    world.app().scenarioActions().save(building, "Evening", [&saved] { saved = true; });
    ASSERT_TRUE(test::waitUntil([&] { return saved; }));

    const std::string id = building.scenario->id;
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(building.scenario->name, "Evening");
    const auto file = world.simulator->fileStore().get(
        QString::fromStdString(ScenarioActions::kSceneFolder + id));
    ASSERT_TRUE(file);
    const auto text = ScenarioActions::sceneFileText(*file);
    ASSERT_TRUE(text);
    const auto stored = Scenario::fromJson(parseJson(*text));
    EXPECT_EQ(stored->name, "Evening");
    ASSERT_EQ(stored->packets.size(), 1u);
    EXPECT_EQ(stored->packets[0]["st"], 1);
    ASSERT_TRUE(test::waitUntil(
        [&] { return world.simulator->received(CommandTypes::COMM_BR_GET_SCENES) > listsBefore; }));
    // The board lists what it stores, so the saved scene appears in the building's list.
    ASSERT_TRUE(test::waitUntil([&] {
        return std::any_of(building.scenarios.begin(), building.scenarios.end(),
                           [&](const auto& scene) { return scene && scene->id == id; });
    }));
    ASSERT_FALSE(snackbars.shown.empty());
    EXPECT_NE(snackbars.shown.back().second.find("Evening"), std::string::npos);
}
