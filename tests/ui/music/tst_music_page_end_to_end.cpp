// The music page in the application's window against the simulated audio board on loopback UDP:
// the building's Music button pushes the page, a song of the player's SD card that the board
// plays shows in the play bar as the board reports it, and the bar's pause and next reach the
// board.
#include "BoardSimulator.h"
#include "app/AppWindow.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/services/music/MusicManager.h"
#include "core/services/session/AppRoutes.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/building/BuildingActionBar.h"
#include "ui/building/BuildingPage.h"
#include "ui/music/local/MusicDeviceView.h"
#include "ui/music/microphone/MicrophoneStreamingDialog.h"
#include "ui/music/nowplaying/MusicPlayingDialog.h"
#include "ui/music/page/MusicPlayerPage.h"
#include "ui/music/sd/MusicSdCardView.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/BuildingMenu.h"
#include "ui/uikit/DialogOver.h"
#include "ui/uikit/ShownAppWindow.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(MusicPageEndToEnd, TheMusicButtonOpensThePageAndItsPlayBarShowsAndDrivesTheBoardsSong) {
    test::SimulatedBoardWorld board;
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    const auto player = board.world->item<MusicPlayer>(ItemTypes::musicPlayer);
    ASSERT_TRUE(player);
    ASSERT_TRUE(board.simulator->fileStore().put(QStringLiteral("/1:/Music/rain.mp3"),
                                                 QByteArray(4096, '\x55')));

    test::ShownAppWindow shown(board.app(), {1000, 800});
    AppWindow& window = shown.window;
    // The building menu's "Murelda" opens the voice announcement.
    auto* menu = test::openBuildingMenu(window, board.app().routes());
    ASSERT_TRUE(menu);
    QTest::mouseClick(menu->entryButton(BuildingFeature::Murelda), Qt::LeftButton);
    auto* murelda = test::waitForDialogWidget<MicrophoneStreamingDialog>(&window);
    ASSERT_TRUE(murelda);
    QPointer<DialogRoute> mureldaRoute = DialogRoute::topmostOver(&window);
    ASSERT_TRUE(mureldaRoute);
    mureldaRoute->close();
    ASSERT_TRUE(test::waitUntil([&] { return mureldaRoute.isNull(); }));

    auto* buildingPage = window.findChild<BuildingPage*>();
    auto* bar =
        buildingPage ? qobject_cast<BuildingActionBar*>(buildingPage->actionBar()) : nullptr;
    ASSERT_TRUE(bar);
    QAbstractButton* music = bar->button(ActionBarButton::Music);
    ASSERT_TRUE(music);
    const int askedBefore = board.simulator->received(CommandTypes::COMM_AUDIO_GET_INFO);
    QTest::mouseClick(music, Qt::LeftButton);
    MusicPlayerPage* page = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        page = window.findChild<MusicPlayerPage*>();
        return page && page->isVisible();
    }));
    EXPECT_EQ(window.navigator().currentRoute(), MusicPages::kRoute);
    EXPECT_EQ(board.world->building().musicPlayer, player);
    ASSERT_TRUE(test::waitUntil([&] {
        return board.simulator->received(CommandTypes::COMM_AUDIO_GET_INFO) > askedBefore;
    })) << "the page asks the player for its state";
    ASSERT_TRUE(page->playBar());
    EXPECT_FALSE(page->playBar()->isVisible()) << "the board plays nothing yet";

    // A song of the card, started as every song is: the board's reply shows it in the bar.
    Song rain;
    rain.fileType = FileType::mp3_sd;
    rain.path = "/1:/Music/rain.mp3";
    rain.name = "rain.mp3";
    MusicManager::playAudio(*player, rain, {rain});
    ASSERT_TRUE(test::waitUntil([&] {
        return page->playBar() && page->playBar()->isVisible() &&
               page->playBar()->nameLabel()->text() == QStringLiteral("rain.mp3") &&
               page->playBar()->showsPause();
    }));
    EXPECT_EQ(player->source, 1);

    QTest::mouseClick(page->playBar()->playButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] {
        return board.simulator->music().state(player->on)["playState"] == 1;
    })) << "paused at the board";
    ASSERT_TRUE(test::waitUntil([&] { return !page->playBar()->showsPause(); }))
        << "the bar shows play once the board said so";

    const int nextBefore = board.simulator->received(CommandTypes::COMM_AUDIO_NEXT);
    QTest::mouseClick(page->playBar()->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] {
        return board.simulator->received(CommandTypes::COMM_AUDIO_NEXT) == nextBefore + 1;
    }));

    // The bar opens the large view of what the player plays.
    page->playBar()->songButton()->click();
    ASSERT_TRUE(test::waitUntil([&] {
        auto* nowPlaying = window.findChild<MusicPlayingDialog*>();
        return nowPlaying && nowPlaying->isVisible();
    }));
    window.findChild<MusicPlayingDialog*>()->close();

    // "My Storage", offered since the board is reached on the local network, shows the songs of
    // this computer in the page's body.
    page->storageButton()->click();
    auto* storages = test::waitForDialogWidget<PickerList>(&window);
    ASSERT_TRUE(storages);
    QAbstractButton* myStorage = nullptr;
    for (QAbstractButton* entry : storages->entries())
        if (entry->text().contains(QStringLiteral("My Storage")) ||
            entry->text().contains(QStringLiteral("حافظه من")))
            myStorage = entry;
    ASSERT_TRUE(myStorage);
    myStorage->click();
    ASSERT_TRUE(test::waitUntil([&] {
        auto* files = page->findChild<MusicDeviceView*>();
        return files && files->isVisible();
    }));

    // "SD Card" shows the player's card, listed by the board.
    page->storageButton()->click();
    storages = test::waitForDialogWidget<PickerList>(&window);
    ASSERT_TRUE(storages);
    QAbstractButton* card = nullptr;
    for (QAbstractButton* entry : storages->entries())
        if (entry->text().contains(QStringLiteral("SD Card")) ||
            entry->text().contains(QStringLiteral("کارت حافظه")))
            card = entry;
    ASSERT_TRUE(card);
    card->click();
    ASSERT_TRUE(test::waitUntil([&] {
        auto* sd = page->findChild<MusicSdCardView*>();
        return sd && sd->isVisible();
    }));
}

} // namespace
} // namespace halvoro
