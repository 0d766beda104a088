// A scene made in the window against the simulated main board on loopback UDP: recorded from the
// scene list (the tiles shake and the board hears nothing), its player's music set, saved from
// the building page, run from its tile (the board's light goes on) and deleted.
#include "../building/BuildingWorld.h"
#include "../toolkit/DialogWindow.h"
#include "BoardSimulator.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "core/services/ScenarioActions.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/building/BuildingPage.h"
#include "ui/building/ItemTiles.h"
#include "ui/scenario/ScenarioDialog.h"
#include "ui/scenario/music/ScenarioMusicPlayerDialog.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/uikit/DialogOver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The content of the topmost dialog over `window` once it is of type `T`.
template <typename T> T* topmostDialog(QWidget* window) {
    return test::waitForDialogWidget<T>(window);
}

TEST(SceneEndToEnd, ASceneRecordedInTheWindowIsSavedRunAndDeleted) {
    test::SimulatedBoardWorld board;
    const std::int64_t lightId = test::itemIdOf(ItemTypes::swLight);
    board.boardItems = Json::array({Json{{"id", lightId}, {"st", 0}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    board.app().language() = Language::English;
    test::ScreensFixture parts(board.world->app, test::ScreensFixture::noFloorPictures(), true);
    parts.screens.saveScenario = [&board](Building& building, const std::string& name,
                                          std::function<void()> onSaved) {
        board.app().scenarioActions().save(building, name, std::move(onSaved));
    };
    const auto building = board.world->user().buildings.at(0);
    const auto light = board.world->item<Swl>(ItemTypes::swLight);
    const auto player = board.world->item<MusicPlayer>(ItemTypes::musicPlayer);
    const auto boardState = [&] {
        return board.simulator->items().state(lightId)->value("st", -1);
    };
    ScenarioDialogContext context{parts.colors,
                                  board.app().language(),
                                  board.app().clock(),
                                  board.app().auth(),
                                  board.app().snackbar(),
                                  board.app().scenarioActions(),
                                  board.app().serviceManager().scenarioManagement};
    test::DialogOverWindow over{QSize(1280, 800)};
    auto* list = new ScenarioDialog(building, context);
    over.open(list);

    // Record: a fresh scene, the building in scene mode, the page shown.
    QTest::mouseClick(list->addButton(), Qt::LeftButton);
    ASSERT_TRUE(building->scenarioMode);
    const std::string id = building->scenario->id;
    BuildingPage page(parts.screens);
    page.resize(700, 1000);
    page.show();
    ItemMainView lightTile(light, *parts.kinds, parts.colors.zeroPaddingButtonStyle, &page);
    ItemMainView playerTile(player, *parts.kinds, parts.colors.zeroPaddingButtonStyle, &page);
    lightTile.setGeometry(10, 200, 120, 150);
    playerTile.setGeometry(140, 200, 120, 150);
    lightTile.show();
    playerTile.show();
    const int telegramsBefore = board.simulator->received(CommandTypes::COMM_BR_SEND_TELEGRAM);

    QTest::mouseClick(&lightTile, Qt::LeftButton);
    EXPECT_EQ(light->st, 1) << "the tile shows what the scene sets";
    ASSERT_TRUE(test::waitUntil([&] { return lightTile.shaking(); }));
    EXPECT_FALSE(playerTile.shaking());

    // The player's tap sets its music in the scene.
    QTest::mouseClick(&playerTile, Qt::LeftButton);
    auto* music = topmostDialog<ScenarioMusicPlayerDialog>(&page);
    ASSERT_NE(music, nullptr);
    QTest::mouseClick(music->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return playerTile.shaking(); }));
    ASSERT_EQ(building->scenario->music.size(), 1u);
    EXPECT_EQ(building->scenario->music[0]->id, player->id);

    // Nothing of the recording reached the board.
    test::runPending();
    EXPECT_EQ(board.simulator->received(CommandTypes::COMM_BR_SEND_TELEGRAM), telegramsBefore);
    EXPECT_EQ(boardState(), 0);

    // Save from the building page's check mark, under the name typed.
    QTest::mouseClick(page.leadingButton(), Qt::LeftButton);
    auto* rename = topmostDialog<RenameDialog>(&page);
    ASSERT_NE(rename, nullptr);
    rename->field()->setText(QStringLiteral("Evening"));
    QTest::mouseClick(rename->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !building->scenarioMode; }));
    EXPECT_EQ(parts.routes, std::vector<std::string>{"/building"}) << "the page anew";
    const auto file = board.simulator->fileStore().get(
        QString::fromStdString(ScenarioActions::kSceneFolder + id));
    ASSERT_TRUE(file);
    const auto stored = Scenario::fromJson(parseJson(*ScenarioActions::sceneFileText(*file)));
    EXPECT_EQ(stored->name, "Evening");
    EXPECT_EQ(stored->packets, (std::vector<Json>{Json{{"id", lightId}, {"com", 2}, {"st", 1}}}));
    EXPECT_EQ(stored->hasMusic, std::vector{player->id});
    EXPECT_EQ(boardState(), 0) << "saving runs nothing";

    // Run from the list's tile, once the board's list names the scene.
    ScenarioView* tile = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        for (ScenarioView* each : list->tiles())
            if (each->scene().id == id) tile = each;
        return tile != nullptr;
    }));
    QTest::mouseClick(tile->button(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return boardState() == 1; }));
    EXPECT_EQ(board.simulator->sceneMusic(player->id).value("id", -1), player->id);

    // Delete after the question; the board's list no longer names it.
    QTest::mouseClick(tile->button(), Qt::RightButton);
    auto* edit = topmostDialog<ScenarioEditDialog>(&over.window);
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit->deleteButton(), Qt::LeftButton);
    auto* question = topmostDialog<ConfirmationDialog>(&over.window);
    ASSERT_NE(question, nullptr);
    for (QPushButton* button : question->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Ok")) QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] {
        return !board.simulator->fileStore().get(
            QString::fromStdString(ScenarioActions::kSceneFolder + id));
    }));
    QTest::mouseClick(list->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] {
        return std::none_of(list->tiles().begin(), list->tiles().end(),
                            [&](ScenarioView* each) { return each->scene().id == id; });
    }));
}

} // namespace
} // namespace halvoro
