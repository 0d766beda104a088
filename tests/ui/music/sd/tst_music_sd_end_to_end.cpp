// A player's SD card against the simulated audio board on loopback UDP: a folder made, a song of
// this computer pasted into it through the upload queue and copied with progress, the folder
// renamed, files cut and pasted, deleted, the folder deleted, the board's file store showing each
// step; what the board or the user's input refuses shows in the view; an upload cancelled from
// the SD view or from the upload list is given up on the board.
#include "../../items/ItemScreens.h"
#include "../../uikit/ScreenshotGallery.h"
#include "BoardSimulator.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/store/StorageManager.h"
#include "core/services/music/local/MusicDeviceController.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LocalMp3Files.h"
#include "ui/music/local/LocalMusicBody.h"
#include "ui/music/local/MusicUploadingDialog.h"
#include "ui/music/local/UploadQueueView.h"
#include "ui/music/sd/MusicSdCardView.h"
#include "ui/music/sd/MusicSdController.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using boardsim::SimulatedFileStore;

class MusicSdEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(board.start(test::BoardRoute::UdpWithKeys, files, true,
                                            test::itemRecordsOfEveryKind()));
        player = board.world->item<MusicPlayer>(ItemTypes::musicPlayer);
        ASSERT_TRUE(store().put(QStringLiteral("/1:/A/one.mp3"), QByteArray(3000, 'a')));
        ASSERT_TRUE(store().put(QStringLiteral("/1:/A/two.wav"), QByteArray(2000, 'b')));
        context = std::make_unique<ItemDialogContext>(ItemDialogContext{
            test::darkColors(), language, board.app().snackbar(), board.app().itemRenames()});
        // The songs of this computer as the window keeps them, in a folder of the test's.
        music = std::make_unique<LocalMusic>(localStore, QStringList{local.path()});
        device = &music->device(player.get());
        view = std::make_unique<MusicSdCardView>(player, *context, music->sdCardParts());
        view->resize(900, 600);
        view->show();
    }

    // Puts `bytes` as the file `name` of this computer's music folder, scans it and selects it
    // as the My Storage mode's long press would.
    void selectLocalSong(const char* name, const QByteArray& bytes) {
        ASSERT_TRUE(test::writeLocalFile(local.filePath(QString::fromUtf8(name)), bytes));
        device->getAllMusics();
        ASSERT_TRUE(test::waitUntil([&] { return !device->scanning(); }));
        for (std::size_t i = 0; i < device->songs().size(); ++i)
            if (device->songs()[i].song.name == name) return device->longPressSong(i);
        FAIL() << name << " was not found";
    }

    SimulatedFileStore& store() { return board.simulator->fileTransfers().store(); }
    bool shows(const char* name) { return view->tile(QString::fromUtf8(name)) != nullptr; }
    bool at(const char* path) { return view->pathLabel()->text() == QString::fromUtf8(path); }
    static void enter(const QString& text) {
        auto* input = test::waitShown<RenameDialog>();
        ASSERT_NE(input, nullptr);
        input->field()->setText(text);
        input->confirmButton()->click();
    }
    void confirm() {
        auto* question = test::waitShown<ConfirmationDialog>();
        ASSERT_NE(question, nullptr);
        for (QPushButton* button : question->findChildren<QPushButton*>())
            if (button->text() == uiText(AppLocalizations(language).ok())) return button->click();
        FAIL() << "no Ok button";
    }
    // Holds the tile down until it takes the press as a long one.
    void longPress(const char* name) {
        QToolButton* tile = view->tile(QString::fromUtf8(name));
        ASSERT_NE(tile, nullptr) << name;
        QTest::mousePress(tile, Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] {
            return view->controller().selectionMode() ||
                   test::shownWidget<BaseDialogStructure>() != nullptr;
        }));
        QTest::mouseRelease(tile, Qt::LeftButton);
    }
    void clickMenu(const QString& text) {
        auto* menu = test::waitShown<BaseDialogStructure>();
        ASSERT_NE(menu, nullptr);
        for (QPushButton* button : menu->findChildren<QPushButton*>())
            if (button->text() == text) return button->click();
        FAIL() << "no " << text.toStdString() << " in the folder menu";
    }

    const Language language = Language::English;
    boardsim::FileTransferConfig files;
    test::SimulatedBoardWorld board;
    std::shared_ptr<MusicPlayer> player;
    std::unique_ptr<ItemDialogContext> context;
    QTemporaryDir local;
    StorageManager localStore;
    std::unique_ptr<LocalMusic> music;
    MusicDeviceController* device = nullptr;
    std::unique_ptr<MusicSdCardView> view;
};

TEST_F(MusicSdEndToEnd, FolderSongRenameCutPasteAndDeleteReachTheCard) {
    ASSERT_TRUE(test::waitUntil([&] { return shows("A"); })) << "the root is listed on opening";
    EXPECT_FALSE(view->backButton()->isVisible()) << "no way up at the card's root";

    // A new folder: its path ends in "/", and the board's answer lists the root again.
    view->newFolderButton()->click();
    ASSERT_NO_FATAL_FAILURE(enter(QStringLiteral("B")));
    ASSERT_TRUE(test::waitUntil([&] { return shows("B"); }));
    EXPECT_TRUE(store().list(QStringLiteral("/1:/B")).has_value());

    // A song of this computer pasted into B is copied there, its progress shown on the way.
    view->tile(QStringLiteral("B"))->click();
    ASSERT_TRUE(test::waitUntil([&] { return at("/1:/B"); }));
    EXPECT_TRUE(view->backButton()->isVisible());
    const QByteArray song = test::toneMp3OfSize(40 * 1024);
    ASSERT_NO_FATAL_FAILURE(selectLocalSong("song.mp3", song));
    MusicUploadingIndicator sign(*device, test::darkColors(), language);
    std::vector<int> shownProgress;
    bool signShown = false;
    QObject::connect(device, &MusicDeviceController::changed, view.get(), [&] {
        if (view->copyRow()->isVisible()) shownProgress.push_back(view->copyProgress()->value());
        signShown = signShown || sign.isEnabled();
    });
    ASSERT_TRUE(view->pasteButton()->isVisible()) << "selected local songs offer the paste";
    view->pasteButton()->click();
    EXPECT_EQ(device->selectedCount(), 0u) << "the local songs are taken into the queue";
    ASSERT_EQ(device->uploadQueue().size(), 1u);
    EXPECT_EQ(device->uploadQueue()[0].folder, "/1:/B/");
    ASSERT_TRUE(test::waitUntil([&] { return !device->uploading(); }));
    // The link ends every file it writes with one zero byte, the card's songs too.
    EXPECT_EQ(store().get(QStringLiteral("/1:/B/song.mp3")), song + QByteArray(1, '\0'));
    EXPECT_TRUE(std::any_of(shownProgress.begin(), shownProgress.end(), [](int percent) {
        return percent > 0 && percent < 100;
    })) << "the copy's progress shows on the way";
    EXPECT_TRUE(signShown) << "the app bar's sign shows the upload";
    EXPECT_FALSE(sign.isEnabled());
    EXPECT_FALSE(view->copyRow()->isVisible());
    EXPECT_FALSE(view->notice()->isVisible()) << "a copy that went through says nothing";
    view->refreshButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return shows("song.mp3"); }));

    // Renaming B to C from its folder menu.
    view->backButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return at("/1:") && shows("B"); }));
    ASSERT_NO_FATAL_FAILURE(longPress("B"));
    ASSERT_NO_FATAL_FAILURE(clickMenu(QStringLiteral("Rename")));
    ASSERT_NO_FATAL_FAILURE(enter(QStringLiteral("C")));
    ASSERT_TRUE(test::waitUntil([&] { return shows("C") && !shows("B"); }));
    EXPECT_TRUE(store().exists(QStringLiteral("/1:/C/song.mp3")));
    EXPECT_FALSE(store().exists(QStringLiteral("/1:/B")));

    // Cutting A's two files and pasting them in C.
    view->tile(QStringLiteral("A"))->click();
    ASSERT_TRUE(test::waitUntil([&] { return at("/1:/A") && shows("one.mp3"); }))
        << view->pathLabel()->text().toStdString() << " " << view->tiles().size() << " "
        << player->sdListingPath << " " << view->controller().selectionMode();
    view->selectAllButton()->click();
    EXPECT_EQ(view->controller().selectedSongs().size(), 2u);
    view->cutButton()->click();
    EXPECT_EQ(view->controller().clipboard().src, "/1:/A/");
    view->backButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return at("/1:"); }));
    view->tile(QStringLiteral("C"))->click();
    ASSERT_TRUE(test::waitUntil([&] { return at("/1:/C"); }));
    view->pasteButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return store().exists(QStringLiteral("/1:/C/one.mp3")); }));
    EXPECT_TRUE(store().exists(QStringLiteral("/1:/C/two.wav")));
    EXPECT_FALSE(store().exists(QStringLiteral("/1:/A/one.mp3")));
    EXPECT_FALSE(view->pasteButton()->isVisible()) << "nothing left to paste";
    view->refreshButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return shows("one.mp3") && shows("two.wav"); }));

    // Deleting the selected files of C.
    view->selectAllButton()->click();
    EXPECT_EQ(view->controller().selectedSongs().size(), 3u);
    view->deleteButton()->click();
    ASSERT_NO_FATAL_FAILURE(confirm());
    ASSERT_TRUE(test::waitUntil([&] { return !store().exists(QStringLiteral("/1:/C/one.mp3")); }));
    EXPECT_FALSE(store().exists(QStringLiteral("/1:/C/two.wav")));
    EXPECT_FALSE(store().exists(QStringLiteral("/1:/C/song.mp3")));

    // Deleting the folder C itself.
    view->backButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return at("/1:") && shows("C"); }));
    ASSERT_NO_FATAL_FAILURE(longPress("C"));
    ASSERT_NO_FATAL_FAILURE(clickMenu(QStringLiteral("Delete")));
    ASSERT_NO_FATAL_FAILURE(confirm());
    ASSERT_TRUE(test::waitUntil([&] { return !shows("C"); }));
    EXPECT_FALSE(store().exists(QStringLiteral("/1:/C")));
    EXPECT_TRUE(shows("A"));
}

TEST_F(MusicSdEndToEnd, RefusedNamesAndAnswersShowAndLeaveTheCardAlone) {
    ASSERT_TRUE(test::waitUntil([&] { return shows("A"); }));
    const auto received = [&](CommandTypes type) { return board.simulator->received(type); };

    // Names that would leave the card's folders never reach the board.
    const int newFolders = received(CommandTypes::COMM_FTP_NEW_FOLDER);
    for (const char* name : {"..", "../0:", "a/b", "a\\b", ""}) {
        SCOPED_TRACE(name);
        view->notice()->clear();
        view->newFolderButton()->click();
        ASSERT_NO_FATAL_FAILURE(enter(QString::fromUtf8(name)));
        ASSERT_TRUE(test::waitUntil([&] { return view->notice()->isVisible(); }));
        EXPECT_TRUE(view->notice()->text().contains(QStringLiteral("not allowed")));
    }
    EXPECT_EQ(received(CommandTypes::COMM_FTP_NEW_FOLDER), newFolders);
    EXPECT_EQ(store().list(QStringLiteral("/1:"))->size(), 1u) << "the card has only A";

    // A folder that exists already: the board refuses, and the view says so.
    view->notice()->hide();
    view->newFolderButton()->click();
    ASSERT_NO_FATAL_FAILURE(enter(QStringLiteral("A")));
    ASSERT_TRUE(test::waitUntil([&] { return view->notice()->isVisible(); }));
    EXPECT_EQ(view->notice()->text(), QStringLiteral("The SD card refused this (error 1)"));

    // A song whose name the card has already in that folder is not overwritten.
    view->notice()->hide();
    view->tile(QStringLiteral("A"))->click();
    ASSERT_TRUE(test::waitUntil([&] { return at("/1:/A"); }));
    ASSERT_NO_FATAL_FAILURE(selectLocalSong("one.mp3", test::toneMp3()));
    view->pasteButton()->click();
    ASSERT_TRUE(device->uploading());
    // The board's answer ends the song's turn like a finished copy.
    ASSERT_TRUE(test::waitUntil([&] { return !device->uploading(); }));
    EXPECT_TRUE(device->uploadQueue().empty());
    EXPECT_EQ(store().get(QStringLiteral("/1:/A/one.mp3")), QByteArray(3000, 'a'));
}

// A board that takes a copy and then falls silent.
class MusicSdSilentBoard : public MusicSdEndToEnd {
protected:
    MusicSdSilentBoard() { files.faults.silentAfterStart = true; }
};

TEST_F(MusicSdSilentBoard, AnUploadCancelledFromTheSdViewOrTheUploadListIsGivenUpOnTheBoard) {
    ASSERT_TRUE(test::waitUntil([&] { return shows("A"); }));
    const auto received = [&](CommandTypes type) { return board.simulator->received(type); };
    ASSERT_NO_FATAL_FAILURE(selectLocalSong("long.mp3", test::toneMp3OfSize(20 * 1024)));
    view->pasteButton()->click();
    ASSERT_TRUE(test::waitUntil([&] {
        return received(CommandTypes::COMM_FTP_START) == 1 && view->copyRow()->isVisible();
    }));
    EXPECT_TRUE(view->copyLabel()->text().contains(QStringLiteral("long.mp3")));
    view->copyCancel()->click();
    EXPECT_FALSE(device->uploading());
    EXPECT_FALSE(view->copyRow()->isVisible());
    EXPECT_EQ(view->notice()->text(), QStringLiteral("Copying long.mp3 was cancelled"));
    ASSERT_TRUE(test::waitUntil([&] { return received(CommandTypes::COMM_FTP_CANCEL) == 1; }));
    EXPECT_FALSE(store().exists(QStringLiteral("/1:/long.mp3")));

    // The same upload, listed in the upload dialog and stopped there.
    device->longPressSong(0);
    view->pasteButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return received(CommandTypes::COMM_FTP_START) == 2; }));
    MusicUploadingDialog list(*device, test::darkColors(), language);
    ASSERT_EQ(list.queue()->rows().size(), 1);
    ASSERT_TRUE(view->copyRow()->isVisible());
    list.stopAllButton()->click();
    EXPECT_TRUE(list.queue()->rows().isEmpty());
    EXPECT_FALSE(view->copyRow()->isVisible()) << "the SD view follows the queue";
    ASSERT_TRUE(test::waitUntil([&] { return received(CommandTypes::COMM_FTP_CANCEL) == 2; }));
    EXPECT_FALSE(store().exists(QStringLiteral("/1:/long.mp3")));
}

// The SD view while a song of this computer is copied onto the card, in each language.
TEST_F(MusicSdSilentBoard, ScreenshotsShowTheUploadRunning) {
    ASSERT_TRUE(test::waitUntil([&] { return shows("A"); }));
    ASSERT_NO_FATAL_FAILURE(selectLocalSong("Morning.mp3", test::toneMp3OfSize(20 * 1024)));
    view->pasteButton()->click();
    ASSERT_TRUE(test::waitUntil(
        [&] { return board.simulator->received(CommandTypes::COMM_FTP_START) == 1; }));
    // The silent board reports no progress: the figure a board would report is set here.
    device->uploadProgressed(40);
    Language shotLanguage = language;
    const ItemDialogContext shotContext{test::darkColors(), shotLanguage, board.app().snackbar(),
                                        board.app().itemRenames()};
    MusicSdCardView* shot = nullptr;
    test::ScreenshotGallery::shoot(
        "music-sd-card-uploading", {900, 560},
        [&](const AppLocalizations& texts) {
            shotLanguage = texts.language();
            shot = new MusicSdCardView(player, shotContext, music->sdCardParts());
            return shot;
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            EXPECT_TRUE(test::waitUntil([&] { return shot->tile(QStringLiteral("A")); }));
            EXPECT_TRUE(shot->copyRow()->isVisible());
            EXPECT_EQ(shot->copyProgress()->value(), 40);
            test::expectShows(shown, textIn(texts.language(), "در حال کپی Morning.mp3",
                                            "Copying Morning.mp3", "جارٍ نسخ Morning.mp3"));
            test::expectShows(shown, textIn(texts.language(), "لغو", "Cancel", "إلغاء"));
            test::expectLeading(shown, shot->copyLabel(), texts);
            // A lone folder keeps a tile's width where lines start, rather than the middle.
            test::expectLeading(shown, shot->tile(QStringLiteral("A")), texts);
        });
    device->stopUploads();
}

} // namespace
} // namespace halvoro
