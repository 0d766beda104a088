// What the scene screens ask of the main board, without a board answering: scene ids, and the
// wait for a scene's file that gives up on time.
#include "core/model/building/Building.h"
#include "core/model/scenario/Scenario.h"
#include "core/services/ScenarioActions.h"
#include "testkit/ItemWorld.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Runs ScenarioActions in a world whose clock the tests move by hand. Three tests build a fresh
// world, call the actions and then read the building, the scene or the commands sent; the last one
// hands raw bytes to sceneFileText alone. The helper makes a scene with nothing but an id, enough
// to pass for an entry of the board's list.
std::shared_ptr<Scenario> listedScene(const std::string& id) {
    auto scene = std::make_shared<Scenario>();
    scene->id = id;
    return scene;
}

// Two scenes begun in one second, or a second scene a week after one the board keeps, each get
// a file of their own.
TEST(ScenarioActions, ScenesMadeInOneSecondGetIdsOfTheirOwn) {
    test::ItemWorld world;
    auto& actions = world.app.app.scenarioActions();
    Building& building = world.building();
    // Taken from the world's clock, which stands still between calls, so the ids worked out here
    // match those record works out.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(world.app.clock.nowMs());
    const std::string first = Scenario::createNewUniqueID(now);
    const std::string next = Scenario::createNewUniqueID(now.addSecs(1));
    const std::string third = Scenario::createNewUniqueID(now.addSecs(2));

    actions.record(building);
    EXPECT_EQ(building.scenario->id, first);
    actions.record(building);
    EXPECT_EQ(building.scenario->id, next) << "the same second again";

    // Ids repeat after a week: 604,800,000 ms on, the time alone would give first again. That id
    // is listed and next belongs to the recorded scene, so the search has to step on two seconds,
    // to third.
    world.app.clock.advance(7LL * 24 * 3600 * 1000);
    building.scenarios = {listedScene(first)};
    EXPECT_EQ(actions.newSceneId(building), third)
        << "a week on: the board's scene and the one given out are both taken";
}

TEST(ScenarioActions, AWaitForASceneFileGivesUpAfterTenSeconds) {
    test::ItemWorld world;
    auto& actions = world.app.app.scenarioActions();
    const auto scene = listedScene("332707");
    scene->name = "Kept";
    std::optional<std::string> result;
    actions.loadAsync(scene, world.building(),
                      [&result](const std::string& text) { result = text; });
    // 200 looks of 50 ms make 10,000 ms; this stops at 9,950, one look short.
    world.app.clock.advance(200 * 50 - 50);
    EXPECT_FALSE(result) << "199 looks of 50 ms: still waiting";
    world.app.clock.advance(50);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, "");
    EXPECT_EQ(scene->name, "Kept");
    EXPECT_FALSE(scene->loaded);
}

TEST(ScenarioActions, ASaveWhileTheSameFileIsOnItsWayChangesNothing) {
    test::ItemWorld world;
    auto& actions = world.app.app.scenarioActions();
    Building& building = world.building();
    actions.record(building);
    actions.save(building, "First", {});
    // The first transfer stays open because nobody answers it, and that is the state the second
    // save must meet.
    ASSERT_EQ(world.app.sent.count(CommandTypes::COMM_FTP_START), 1u);
    actions.save(building, "Second", {});
    EXPECT_EQ(world.app.sent.count(CommandTypes::COMM_FTP_START), 1u);
    EXPECT_EQ(building.scenario->name, "First") << "the name is not changed either";
}

TEST(ScenarioActions, SceneFileTextIgnoresWhatFollowsTheLastBrace) {
    const struct {
        // Explicit lengths keep the NUL bytes that a plain C string would end at. The cut falls at
        // the last brace, not the first, so the one inside "a}b" survives; a backspace between key
        // and value is dropped too.
        QByteArray file;
        std::optional<std::string> text;
    } cases[] = {
        {QByteArray(R"({"id":"7","name":"a}b"})"), R"({"id":"7","name":"a}b"})"},
        {QByteArray(" \n{\"id\":\"7\"}\0\0\0", 14), R"({"id":"7"})"},
        {QByteArray("{\"id\":\b\"7\"}\b\b\bxyz", 18), R"({"id":"7"})"},
        {QByteArray("no brace\0", 9), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScenarioActions::sceneFileText(c.file), c.text) << c.file.toStdString();
}

} // namespace
} // namespace halvoro
