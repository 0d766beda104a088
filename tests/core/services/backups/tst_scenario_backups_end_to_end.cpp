// Scene and program backups against the simulated main board over loopback: a backup reads the
// entries not read yet from the board, one after the other, and a restore writes each element
// back under its id, strictly in turn, so that the board's files are the ones backed up, byte for
// byte; elements that cannot go are named by their end, the others still written.
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/services/ProgramActions.h"
#include "core/services/ScenarioActions.h"
#include "core/services/backups/ScenarioProgramBackups.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"

#include <algorithm>

using namespace halvoro;

namespace {

using ElementWritten = ScenarioProgramBackups::Written;

// Searches the building's current list on every call. Reading the list again replaces its entries,
// so a pointer kept from before may no longer be the listed scene. Empty entries are skipped, and
// a scene that is not listed gives null.
std::shared_ptr<Scenario> listedScene(const Building& building, const std::string& id) {
    for (const auto& scene : building.scenarios)
        if (scene && scene->id == id) return scene;
    return nullptr;
}

// Records and saves an empty scene named `name`; its id.
std::string savedScene(test::SimulatedBoardWorld& world, const std::string& name) {
    ScenarioActions& actions = world.app().scenarioActions();
    Building& building = world.world->building();
    actions.record(building);
    // Recording creates the scene and its id at once, so the id can be copied before the save has
    // ended.
    const std::string id = building.scenario->id;
    bool saved = false;
    actions.save(building, name, [&saved] { saved = true; });
    EXPECT_TRUE(test::waitUntil([&] { return saved; }));
    // Takes the building out of scene recording, so the next call starts from the same state as
    // this one.
    building.scenarioMode = false;
    return id;
}

// A missing file gives an empty array. Two missing files would therefore compare as equal, which
// is why the tests make sure somewhere that a file has content.
QByteArray sceneFile(test::SimulatedBoardWorld& world, const std::string& id) {
    return world.simulator->fileStore()
        .get(QString::fromStdString(ScenarioActions::kSceneFolder + id))
        .value_or(QByteArray());
}

// Collects what a restore reports: each element's index in the list given to it, with how that
// element ended, in the order the reports arrive, and then the one call that closes the run.
struct Restored {
    std::vector<std::pair<std::size_t, ElementWritten>> ends;
    bool done = false;
};

} // namespace

TEST(ScenarioBackupsEndToEnd, ScenesBackedUpFromTheBoardAreRestoredByteForByte) {
    test::SimulatedBoardWorld world;
    ASSERT_NO_FATAL_FAILURE(world.start(test::BoardRoute::UdpWithKeys));
    Building& building = world.world->building();
    ScenarioProgramBackups& backups = world.app().scenarioBackups();
    const std::string evening = savedScene(world, "Evening");
    // Scene ids follow the clock: the second a second later.
    world.world->app.clock.advance(1000);
    const std::string morning = savedScene(world, "Morning");
    world.world->app.clock.advance(1000);
    const std::string night = savedScene(world, "Night");
    // The save callback does not wait for the list, and a backup takes its scenes from there, so
    // all three must be listed first.
    ASSERT_TRUE(test::waitUntil([&] {
        return listedScene(building, evening) && listedScene(building, morning) &&
               listedScene(building, night);
    }));
    // Copies of the files as saved, before the held scene is renamed and the board's files are
    // overwritten.
    const QByteArray eveningFile = sceneFile(world, evening);
    const QByteArray morningFile = sceneFile(world, morning);
    ASSERT_FALSE(eveningFile.isEmpty());
    // Morning was opened before: it is taken as held, the board's file not read again.
    const auto held = listedScene(building, morning);
    held->loaded = true;
    held->name = "Morning as held";
    // The counter runs on from the saves above, since writing a file starts a transfer as well.
    // Only the difference tells how many the backup needed.
    const int readsBefore = world.simulator->received(CommandTypes::COMM_FTP_START);

    std::optional<QByteArray> file;
    backups.collect(building, BackupRestoreMode::Scenario, {evening, morning},
                    [&file](QByteArray bytes) { file = std::move(bytes); });
    ASSERT_TRUE(test::waitUntil([&] { return file.has_value(); }));
    EXPECT_EQ(world.simulator->received(CommandTypes::COMM_FTP_START) - readsBefore, 1)
        << "only Evening was read from the board";
    // Reading a scene for a backup fills the listed entry too, so a second backup could take it as
    // held.
    EXPECT_TRUE(listedScene(building, evening)->loaded);
    const Json elements = parseJsonOrDiscarded(file->toStdString());
    ASSERT_TRUE(elements.is_array());
    ASSERT_EQ(elements.size(), 2u) << "Night was not chosen";
    // Files on the board end with a NUL that boardFileOf does not give, so it is added for the
    // comparison.
    EXPECT_EQ(ScenarioProgramBackups::boardFileOf(elements[0]) + QByteArray(1, '\0'), eveningFile)
        << "the backed-up scene is the board's file";
    // This name exists only in memory. Finding it in the backup proves that the held scene was
    // used and not the board's file.
    EXPECT_EQ(elements[1]["name"], "Morning as held");

    // The board's files changed since; the backup, reviewed (every element ticked), goes back.
    ASSERT_TRUE(world.simulator->fileStore().put(
        QString::fromStdString(ScenarioActions::kSceneFolder + evening), "{\"id\":\"x\"}"));
    // A copy, as the elements themselves are still needed below to work out the expected files.
    // The "enabled" key added to each one must not reach the board.
    std::vector<Json> reviewed(elements.begin(), elements.end());
    for (Json& element : reviewed)
        element["enabled"] = true;
    // An element whose id would leave the scene folder, and one without an id, go nowhere.
    reviewed.insert(reviewed.begin() + 1, Json{{"id", "../db.json"}, {"name", "Escape"}});
    // The order is now Evening at 0, the id with "../" at 1, Morning at 2 and the element without
    // an id at 3. The indexes reported below refer to this list.
    reviewed.push_back(Json{{"name", "No id"}});
    const int listsBefore = world.simulator->received(CommandTypes::COMM_BR_GET_SCENES);
    Restored restored;
    backups.restore(
        building, BackupRestoreMode::Scenario, reviewed,
        [&](std::size_t index, ElementWritten written) {
            // No element may be reported after the run was closed.
            EXPECT_FALSE(restored.done);
            restored.ends.emplace_back(index, written);
        },
        [&] { restored.done = true; });
    ASSERT_TRUE(test::waitUntil([&] { return restored.done; }));
    // The order matters as much as the outcomes: an element that cannot go is reported in its own
    // turn and does not stop the ones behind it.
    EXPECT_EQ(restored.ends,
              (std::vector<std::pair<std::size_t, ElementWritten>>{{0, ElementWritten::written},
                                                                   {1, ElementWritten::failed},
                                                                   {2, ElementWritten::written},
                                                                   {3, ElementWritten::failed}}));
    EXPECT_EQ(sceneFile(world, evening), eveningFile) << "byte for byte";
    EXPECT_EQ(sceneFile(world, morning),
              ScenarioProgramBackups::boardFileOf(elements[1]) + QByteArray(1, '\0'));
    EXPECT_NE(sceneFile(world, morning), morningFile) << "the held name went back";
    // The place the second element would have reached, one level above the scene folder.
    EXPECT_FALSE(world.simulator->fileStore().exists(QStringLiteral("/0:/db.json")));
    // Asking for the list again may come after the restore has reported its end, so this is
    // awaited and not checked at once.
    EXPECT_TRUE(test::waitUntil([&] {
        return world.simulator->received(CommandTypes::COMM_BR_GET_SCENES) > listsBefore;
    })) << "the board's list is asked again";
}

// The board's list read again while a backup reads a scene replaces the list's entries; the
// backup still holds the scene as the board's file has it, not as the new list tells it.
TEST(ScenarioBackupsEndToEnd, AListReadAgainDuringABackupLosesNoSceneContent) {
    test::SimulatedBoardWorld world;
    ASSERT_NO_FATAL_FAILURE(world.start(test::BoardRoute::UdpWithKeys));
    Building& building = world.world->building();
    const std::string evening = savedScene(world, "Evening");
    ASSERT_TRUE(test::waitUntil([&] { return listedScene(building, evening) != nullptr; }));
    // The file holds more than the list tells: the scene's place among the others.
    Json content = parseJsonOrDiscarded(sceneFile(world, evening).chopped(1).toStdString());
    ASSERT_TRUE(content.is_object());
    content["index"] = 3;
    // Puts back the closing NUL that was cut off for parsing, so that the stored file has the form
    // the board's files have.
    const QByteArray file = QByteArray::fromStdString(content.dump()) + QByteArray(1, '\0');
    ASSERT_TRUE(world.simulator->fileStore().put(
        QString::fromStdString(ScenarioActions::kSceneFolder + evening), file));
    // Makes the backup read the file from the board. A scene marked as loaded would be taken from
    // memory, without the index just added.
    listedScene(building, evening)->loaded = false;

    std::optional<QByteArray> backup;
    world.app().scenarioBackups().collect(building, BackupRestoreMode::Scenario, {evening},
                                          [&backup](QByteArray bytes) { backup = bytes; });
    // Sent straight after the backup was started and before any wait, so the new list arrives
    // while the scene is still being read.
    world.app().scenarioActions().requestList(building);
    ASSERT_TRUE(test::waitUntil([&] { return backup.has_value(); }));
    const Json elements = parseJsonOrDiscarded(backup->toStdString());
    ASSERT_EQ(elements.size(), 1u);
    // The index 3 stands only in the board's file. If the backup had taken the replaced entry, it
    // would be missing here.
    EXPECT_EQ(ScenarioProgramBackups::boardFileOf(elements[0]) + QByteArray(1, '\0'), file);
}

TEST(ScenarioBackupsEndToEnd, AProgramNeverOpenedIsReadFromTheBoardAndWrittenBackAlike) {
    test::SimulatedBoardWorld world;
    ASSERT_NO_FATAL_FAILURE(world.start(test::BoardRoute::UdpWithKeys));
    Building& building = world.world->building();
    ProgramActions& programs = world.app().programActions();
    auto program = std::make_shared<SmartScenario>();
    program->name = "Lights out";
    bool saved = false;
    programs.save(program, building, [&saved] { saved = true; });
    ASSERT_TRUE(test::waitUntil([&] { return saved; }));
    const QString path = QString::fromStdString(std::string(SmartScenario::kFolder) + program->id);
    const QByteArray original = world.simulator->fileStore().get(path).value_or(QByteArray());
    // As with scenes, the end of a save does not mean that the list has the program yet, and the
    // backup looks for it there.
    ASSERT_TRUE(test::waitUntil([&] {
        return std::any_of(building.smartScenarios.begin(), building.smartScenarios.end(),
                           [&](const auto& entry) { return entry && entry->id == program->id; });
    }));

    std::optional<QByteArray> file;
    world.app().scenarioBackups().collect(building, BackupRestoreMode::Program, {program->id},
                                          [&file](QByteArray bytes) { file = std::move(bytes); });
    ASSERT_TRUE(test::waitUntil([&] { return file.has_value(); }));
    const Json elements = parseJsonOrDiscarded(file->toStdString());
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]["name"], "Lights out") << "read from the board";

    // Overwrites the board's file, so that the comparison at the end can only succeed if the
    // restore really wrote it.
    ASSERT_TRUE(world.simulator->fileStore().put(path, "{}"));
    Restored restored;
    // The element goes back straight from the backup, without the "enabled" key that the review
    // adds. The restore does not need it.
    world.app().scenarioBackups().restore(
        building, BackupRestoreMode::Program, {elements[0]},
        [&](std::size_t index, ElementWritten written) {
            restored.ends.emplace_back(index, written);
        },
        [&] { restored.done = true; });
    ASSERT_TRUE(test::waitUntil([&] { return restored.done; }));
    ASSERT_EQ(restored.ends.size(), 1u);
    EXPECT_EQ(restored.ends[0].second, ElementWritten::written);
    EXPECT_EQ(world.simulator->fileStore().get(path), original) << "byte for byte";
}

// A board that takes no transfer: each element waits 10 s, then the next one starts.
TEST(ScenarioBackupsEndToEnd, AnElementTheBoardDoesNotTakeTimesOutAfterTenSeconds) {
    test::SimulatedBoardWorld world;
    // Without the wall clock, the app's time moves only when the test advances it, so ten seconds
    // pass at once and to the millisecond.
    ASSERT_NO_FATAL_FAILURE(world.start(test::BoardRoute::UdpWithKeys, {}, /*wallClock=*/false));
    // The board still counts the start of a transfer but never answers it, so only the time limit
    // can end an element.
    world.simulator->setFileFaults({.silent = true});
    Building& building = world.world->building();
    auto& clock = world.world->app.clock;
    Restored restored;
    world.app().scenarioBackups().restore(
        building, BackupRestoreMode::Scenario,
        {Json{{"id", "1"}, {"name", "A"}}, Json{{"id", "2"}, {"name", "B"}}},
        [&](std::size_t index, ElementWritten written) {
            restored.ends.emplace_back(index, written);
        },
        [&] { restored.done = true; });
    // The clock must not move before the first transfer is under way, or the advance would not
    // count towards its wait.
    ASSERT_TRUE(test::waitUntil(
        [&] { return world.simulator->received(CommandTypes::COMM_FTP_START) > 0; }));
    // 9,999 ms: one short of the limit, so nothing may be reported yet. The single millisecond
    // after it makes the 10,000 and ends the first element.
    clock.advance(ScenarioProgramBackups::kWriteWaitMs - 1);
    EXPECT_TRUE(restored.ends.empty());
    clock.advance(1);
    ASSERT_EQ(restored.ends.size(), 1u);
    EXPECT_EQ(restored.ends[0],
              (std::pair<std::size_t, ElementWritten>{0, ElementWritten::timedOut}));
    EXPECT_FALSE(restored.done) << "the second element waits its own 10 s";
    // The second element's wait began when the first one ran out, so it takes a full 10 s more,
    // and the run closes after 20 s in all. The results are checked without waiting, because
    // advancing the clock fires the timers that are due before it returns.
    clock.advance(ScenarioProgramBackups::kWriteWaitMs);
    EXPECT_TRUE(restored.done);
    EXPECT_EQ(restored.ends.back(),
              (std::pair<std::size_t, ElementWritten>{1, ElementWritten::timedOut}));
}
