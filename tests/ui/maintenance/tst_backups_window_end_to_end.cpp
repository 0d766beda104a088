// Scene and program backups through the window against the simulated main board: the scene
// list's backup button opens the manager, a backup of every scene (read from the board first)
// is stored, opened again and restored, and the board's files are the backed-up ones byte for
// byte; the program list's button opens the programs' own manager.
#include "BackupRequests.h"
#include "app/AppWindow.h"
#include "core/model/building/BuildingController.h"
#include "core/model/scenario/Scenario.h"
#include "core/services/ScenarioActions.h"
#include "core/services/backups/ScenarioProgramBackups.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/maintenance/backups/ScenarioProgramBackupDialogs.h"
#include "ui/scenario/ScenarioDialog.h"
#include "ui/scenario/program/SmartScenarioDialog.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/uikit/BuildingMenu.h"
#include "ui/uikit/DialogOver.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::answerFirst;
using test::waitingFor;

// The window over a building whose main board is simulated, its building page shown.
struct BackupWindow {
    test::SimulatedBoardWorld board;
    std::unique_ptr<ThemeManager> theme;
    std::unique_ptr<LocaleController> locale;
    std::unique_ptr<AppWindow> window;

    void start() {
        ASSERT_NO_FATAL_FAILURE(
            board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
        board.app().language() = Language::English;
    }
    void show() {
        Application& app = board.app();
        theme = std::make_unique<ThemeManager>(app.store());
        locale = std::make_unique<LocaleController>(app.store(), app.language());
        window = std::make_unique<AppWindow>(app, *theme, *locale);
        window->resize(1280, 800);
        window->show();
        app.buildingController().selectedBuildingId = building().id;
    }
    Building& building() { return board.world->building(); }
    FakeServerGateway& server() { return board.world->app.server; }
    // Waits for a request to `endpoint` (the display settings list a folder of their own);
    // false when none comes.
    bool requested(Urls endpoint, const std::string& folder) {
        return test::waitUntil([&] { return waitingFor(server(), endpoint, folder) != nullptr; });
    }
    // Opens the menu's `feature` list and presses its backup button: the manager that opens.
    template <class List> ScenarioProgramBackupRestoreDialog* openManager(BuildingFeature feature) {
        auto* menu = test::openBuildingMenu(*window, board.app().routes());
        if (!menu) return nullptr;
        QTest::mouseClick(menu->entryButton(feature), Qt::LeftButton);
        auto* list = test::waitForDialogWidget<List>(window.get());
        if (!list) return nullptr;
        QTest::mouseClick(list->backupButton(), Qt::LeftButton);
        return test::waitForDialogWidget<ScenarioProgramBackupRestoreDialog>(window.get());
    }
    QByteArray sceneFile(const std::string& id) {
        return board.simulator->fileStore()
            .get(QString::fromStdString(ScenarioActions::kSceneFolder + id))
            .value_or(QByteArray());
    }
    // Records and saves an empty scene named `name`; its id.
    std::string savedScene(const std::string& name) {
        ScenarioActions& actions = board.app().scenarioActions();
        actions.record(building());
        const std::string id = building().scenario->id;
        bool saved = false;
        actions.save(building(), name, [&saved] { saved = true; });
        EXPECT_TRUE(test::waitUntil([&] { return saved; }));
        building().scenarioMode = false;
        // Scene ids follow the clock: the next one a second later.
        board.world->app.clock.advance(1000);
        return id;
    }
};

TEST(BackupsWindowEndToEnd, ScenesBackedUpFromTheirListAreRestoredToTheBoardByteForByte) {
    const std::string folder = "Scenario";
    BackupWindow world;
    ASSERT_NO_FATAL_FAILURE(world.start());
    const std::vector<std::string> ids = {world.savedScene("Evening"), world.savedScene("Morning")};
    std::vector<QByteArray> files;
    for (const std::string& id : ids)
        files.push_back(world.sceneFile(id));
    ASSERT_FALSE(files[0].isEmpty());
    CapturedSnackbars snackbars(world.board.app().snackbar());
    world.show();

    QPointer<ScenarioProgramBackupRestoreDialog> manager =
        world.openManager<ScenarioDialog>(BuildingFeature::Scenarios);
    ASSERT_TRUE(manager);
    ASSERT_TRUE(world.requested(Urls::getApiFileInDirectory, folder));
    EXPECT_EQ(waitingFor(world.server(), Urls::getApiFileInDirectory, folder)->query,
              (ServerGateway::Query{{"building_id", std::to_string(world.building().id)},
                                    {"folder_name", "Scenario"}}));
    answerFirst(world.server(), Urls::getApiFileInDirectory, R"({"ok":"ok","files":[]})", folder);

    // Every scene, those not read yet read from the board first: the backup holds its files.
    ASSERT_TRUE(test::waitUntil([&] { return world.building().scenarios.size() >= 2; }));
    QTest::mouseClick(manager->createButton(), Qt::LeftButton);
    auto* make = test::waitForDialogWidget<ScenarioProgramBackupMakeDialog>(world.window.get());
    ASSERT_TRUE(make);
    make->selectAll();
    make->saveSelectedBackup();
    ASSERT_TRUE(world.requested(Urls::saveToApiStorage, folder));
    const QByteArray backup = waitingFor(world.server(), Urls::saveToApiStorage, folder)->bytes;
    const Json elements = parseJsonOrDiscarded(backup.toStdString());
    ASSERT_EQ(elements.size(), ids.size());
    for (std::size_t at = 0; at < ids.size(); ++at)
        EXPECT_EQ(ScenarioProgramBackups::boardFileOf(elements[at]) + QByteArray(1, '\0'),
                  files[at]);
    answerFirst(world.server(), Urls::saveToApiStorage, QByteArray("OK"), folder);
    ASSERT_TRUE(world.requested(Urls::getApiFileInDirectory, folder)) << "listed again";
    answerFirst(world.server(), Urls::getApiFileInDirectory,
                R"({"ok":"ok","files":["2026-12-18-12-00-00.data"]})", folder);
    ASSERT_EQ(manager->rows().size(), 1u);

    // The board's files changed since; the backup goes back over them.
    for (const std::string& id : ids)
        ASSERT_TRUE(world.board.simulator->fileStore().put(
            QString::fromStdString(ScenarioActions::kSceneFolder + id), "{\"id\":\"x\"}"));
    QTest::mouseClick(manager->rows().at(0), Qt::LeftButton);
    ASSERT_TRUE(world.requested(Urls::downloadApiFile, folder));
    answerFirst(world.server(), Urls::downloadApiFile, backup, folder);
    auto* review =
        test::waitForDialogWidget<ScenarioProgramRestoreReviewDialog>(world.window.get());
    ASSERT_TRUE(review);
    QTest::mouseClick(review->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !manager; })) << "review and manager closed";
    for (std::size_t at = 0; at < ids.size(); ++at)
        EXPECT_EQ(world.sceneFile(ids[at]), files[at]) << "byte for byte: " << ids[at];
    EXPECT_TRUE(test::waitUntil([&] {
        return !snackbars.shown.empty() &&
               snackbars.shown.back().second == "سناریو با موفقیت بازیابی شد.";
    })) << "the scene list tells of the restore";
}

TEST(BackupsWindowEndToEnd, TheProgramListsBackupButtonOpensTheProgramsManager) {
    const std::string folder = "Program";
    BackupWindow world;
    ASSERT_NO_FATAL_FAILURE(world.start());
    world.show();
    auto* manager = world.openManager<SmartScenarioDialog>(BuildingFeature::Programs);
    ASSERT_TRUE(manager);
    ASSERT_TRUE(world.requested(Urls::getApiFileInDirectory, folder));
    EXPECT_EQ(waitingFor(world.server(), Urls::getApiFileInDirectory, folder)->query,
              (ServerGateway::Query{{"building_id", std::to_string(world.building().id)},
                                    {"folder_name", "Program"}}));
    test::expectShows(manager->window(), QStringLiteral("مدیریت نسخه های پشتیبان برنامه"));
}

} // namespace
} // namespace halvoro
