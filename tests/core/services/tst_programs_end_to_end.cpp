// A building's program against the simulated main board over loopback: saved, listed, disabled,
// enabled, read back and deleted, through file transfer and the board's program commands.
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/actions/ThenScenario.h"
#include "core/model/scenario/program/conditions/TimeCondition.h"
#include "core/services/ProgramActions.h"
#include "core/services/ScenarioManagement.h"
#include "core/services/ServiceManager.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"

#include <algorithm>

using namespace halvoro;

namespace {

std::shared_ptr<SmartScenario> listed(const Building& building, const std::string& id) {
    const auto found =
        std::find_if(building.smartScenarios.begin(), building.smartScenarios.end(),
                     [&id](const auto& program) { return program && program->id == id; });
    return found == building.smartScenarios.end() ? nullptr : *found;
}

std::shared_ptr<SmartScenario> eveningProgram() {
    auto program = std::make_shared<SmartScenario>();
    program->name = "Evening";
    auto range = std::make_unique<TimeCondition>();
    range->between = true;
    range->type1 = TimeCondition::kSpecialTime;
    range->sp1 = 3;
    range->min2 = 1335;
    program->triggers.push_back(std::move(range));
    auto scene = std::make_unique<ThenScenario>();
    scene->id = "332707";
    scene->delay = 1500;
    program->thenList.push_back(std::move(scene));
    program->repeat.mode = Repeat::kPeriodic;
    program->repeat.interval = 600;
    return program;
}

TEST(ProgramsEndToEnd, AProgramIsSavedListedSwitchedOffAndOnReadBackAndDeleted) {
    test::SimulatedBoardWorld world;
    ASSERT_NO_FATAL_FAILURE(world.start(test::BoardRoute::UdpWithKeys));
    CapturedSnackbars snackbars(world.app().snackbar());
    Building& building = world.world->building();
    ProgramActions& actions = world.app().programActions();
    ScenarioManagement& replies = world.app().serviceManager().scenarioManagement;
    std::vector<std::int64_t> statesTold;
    QObject::connect(
        &replies, &ScenarioManagement::smartSceneStateChanged,
        [&statesTold](std::int64_t, std::int64_t active) { statesTold.push_back(active); });

    // Saved: the file is on the board as written, and the board's list, asked again, holds it.
    const auto program = eveningProgram();
    bool saved = false;
    actions.save(program, building, [&saved] { saved = true; });
    ASSERT_TRUE(test::waitUntil([&] { return saved; }));
    ASSERT_FALSE(program->id.empty());
    const QString path = QString::fromStdString(std::string(SmartScenario::kFolder) + program->id);
    const auto file = world.simulator->fileStore().get(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, program->fileBytes() + QByteArray(1, '\0'));
    ASSERT_FALSE(snackbars.shown.empty());
    EXPECT_EQ(snackbars.shown.back(), (std::pair<std::string, std::string>{
                                          "برنامه ها", "برنامه Evening با موفقیت ذخیره شد"}));
    ASSERT_TRUE(test::waitUntil([&] { return listed(building, program->id) != nullptr; }));
    std::shared_ptr<SmartScenario> entry = listed(building, program->id);
    EXPECT_EQ(entry->name, "Evening");
    EXPECT_EQ(entry->active, 1);
    EXPECT_FALSE(entry->loaded);

    // Switched off, on and off again: the board's answer sets the state, and the board keeps it.
    for (const std::int64_t state : {0, 1, 0}) {
        actions.changeState(*entry, building);
        ASSERT_TRUE(test::waitUntil([&] { return entry->active == state; }));
    }
    EXPECT_EQ(statesTold, (std::vector<std::int64_t>{0, 1, 0}));
    actions.requestList(building);
    ASSERT_TRUE(test::waitUntil([&] {
        const auto again = listed(building, program->id);
        return again && again != entry && again->active == 0;
    }));
    entry = listed(building, program->id);

    // Read back from a file the board padded after its last "}": the lists and the rule as
    // saved, the state as listed.
    ASSERT_TRUE(world.simulator->fileStore().put(path, program->fileBytes() + "\b\b\b\b"));
    std::vector<std::string> answers;
    actions.loadAsync(entry, building,
                      [&answers](const std::string& result) { answers.push_back(result); });
    ASSERT_TRUE(test::waitUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<std::string>{"Ok"});
    EXPECT_TRUE(entry->loaded);
    EXPECT_EQ(entry->active, 0);
    EXPECT_EQ(entry->toJson(), program->toJson());

    // Deleted: gone from the board, and from the list read again.
    actions.remove(*entry, building);
    ASSERT_TRUE(test::waitUntil([&] { return !world.simulator->fileStore().exists(path); }));
    actions.requestList(building);
    ASSERT_TRUE(test::waitUntil([&] { return listed(building, program->id) == nullptr; }));
}

} // namespace
