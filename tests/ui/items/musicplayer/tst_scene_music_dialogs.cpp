// The music of a player in a scene: the player dialog, the online playlist and SD-card folder
// choices, and a player's tap while its building records a scene.
#include "../../toolkit/DialogWindow.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/music/playbar/MusicPlayBarWidget.h"
#include "ui/music/sd/MusicSdCardView.h"
#include "ui/scenario/music/ScenarioMusicOfflineDialog.h"
#include "ui/scenario/music/ScenarioMusicOnlineDialog.h"
#include "ui/scenario/music/ScenarioMusicPlayerDialog.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Builds the server's answer for one page of playlists, with ids counting up from firstId:
// playlistsPage(11, 2) holds "List 11" and "List 12". Tests pick the next page's firstId so that
// the ids run on.
QByteArray playlistsPage(std::int64_t firstId, int count) {
    Json data = Json::array();
    for (int n = 0; n < count; ++n)
        data.push_back(Json{{"id", firstId + n},
                            {"name", "List " + std::to_string(firstId + n)},
                            {"user_name", "Sara"},
                            {"special_cover", ""}});
    return QByteArray::fromStdString(Json{{"msg", "ok"}, {"content", Json{{"data", data}}}}.dump());
}

// A building that is recording a scene, with the player whose music goes into it. Members are
// initialised in the order they stand, and `parts` and `player` are made from `items` and
// `language`, so those two must stay above them.
struct SceneMusicWorld {
    test::ItemWorld items;
    Language language = Language::English;
    ScenarioMusicParts parts{test::darkColors(), language, items.app.server, items.app.clock};
    test::DialogOverWindow over{QSize(1280, 800)};
    std::shared_ptr<MusicPlayer> player = items.item<MusicPlayer>(ItemTypes::musicPlayer);

    SceneMusicWorld() {
        items.building().scenarioMode = true;
        // Comes last in the setup, so that the counts in the tests start from nothing.
        items.app.sent.clear();
    }
    // The entry is shared with the caller, not copied, so a test reads the dialog's edits straight
    // from its own `music`. Without onSave the dialog just edits the entry.
    ScenarioMusicPlayerDialog* open(std::shared_ptr<ScenarioMusic> music, bool volumeOnly = false,
                                    ScenarioMusicPlayerDialog::OnSave onSave = {}) {
        auto* dialog = new ScenarioMusicPlayerDialog(player, std::move(music), std::move(onSave),
                                                     volumeOnly, parts);
        over.open(dialog);
        QCoreApplication::processEvents();
        return dialog;
    }
    // Leaves the record untouched, so the list grows over a test: a first change makes its size 1,
    // and the newest command is at the back.
    std::vector<Json> soundCommands() const {
        std::vector<Json> sent;
        for (const auto& command : items.app.sent.of(CommandTypes::COMM_AUDIO_SET_OPTIONS))
            sent.push_back(command.json);
        return sent;
    }
};

// Stop and play are written to the entry at the click, without saving. The controls that describe
// what plays follow the state at once.
TEST(SceneMusicDialog, StopHidesWhatPlaysAndPlayShowsIt) {
    SceneMusicWorld world;
    auto music = std::make_shared<ScenarioMusic>(*world.player);
    music->playState = ScenarioMusic::kStop;
    auto* dialog = world.open(music);
    // Reads the five controls that depend on the state, so one comparison catches any that fails
    // to follow the others. The stop button is not among them, as it must stay visible in both
    // states.
    const auto shown = [dialog] {
        return std::vector<bool>{dialog->folderButton()->isVisible(),
                                 dialog->onlineButton()->isVisible(),
                                 dialog->inputButton()->isVisible(), dialog->heading()->isVisible(),
                                 dialog->masterSlider()->isVisible()};
    };
    EXPECT_TRUE(dialog->stopButton()->isVisible());
    EXPECT_EQ(shown(), std::vector<bool>(5, false));
    QTest::mouseClick(dialog->playButton(), Qt::LeftButton);
    EXPECT_EQ(music->playState, 2);
    EXPECT_EQ(shown(), std::vector<bool>(5, true));
    QTest::mouseClick(dialog->stopButton(), Qt::LeftButton);
    EXPECT_EQ(music->playState, 0);
    EXPECT_EQ(shown(), std::vector<bool>(5, false));
}

// A volume action sets the sound and leaves the playing alone, so the dialog hides play, folder
// and online list. On saving, the entry must not keep a folder or a play state either, whatever it
// held before.
TEST(SceneMusicDialog, AVolumeActionShowsOnlyTheSoundAndSavesItAsVolumeOnly) {
    SceneMusicWorld world;
    auto music = std::make_shared<ScenarioMusic>(*world.player);
    // Given on purpose, to show below that saving empties it.
    music->dir = "/1:/Jazz";
    test::Answers answers;
    std::shared_ptr<ScenarioMusic> saved;
    auto* dialog = world.open(music, true, [&](const std::shared_ptr<ScenarioMusic>& entry) {
        answers.heard();
        saved = entry;
    });
    // The route exists once the dialog is open, so it is filled in here. That is early enough,
    // because the callback that reads it through `answers` runs on saving.
    answers.dialog = world.over.route;
    EXPECT_FALSE(dialog->playButton()->isVisible());
    EXPECT_FALSE(dialog->folderButton()->isVisible());
    EXPECT_FALSE(dialog->onlineButton()->isVisible());
    EXPECT_TRUE(dialog->inputButton()->isVisible());
    EXPECT_TRUE(dialog->heading()->isVisible());
    EXPECT_TRUE(dialog->masterSlider()->isVisible());

    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(world.over.closed());
    // The answer is waited for on its own, as it may come after the dialog has closed. closedFirst
    // then confirms that order.
    ASSERT_TRUE(test::waitUntil([&] { return saved != nullptr; }));
    EXPECT_EQ(answers.closedFirst, std::vector<bool>{true});
    EXPECT_EQ(saved, music);
    EXPECT_EQ(music->dir, "");
    // 10 marks the entry as volume only, apart from the 0 and 2 that the stop and play buttons
    // write.
    EXPECT_EQ(music->playState, 10);
    // The scenario holds the very entry that was edited, compared by pointer, and lists the
    // player's id once beside it.
    EXPECT_EQ(world.items.building().scenario->music, std::vector{music})
        << "in the scene the player's building records";
    EXPECT_EQ(world.items.building().scenario->hasMusic, std::vector{world.player->id});
}

// The slider is linear from 0 to 60 while the stored master level is logarithmic. A move is
// written to the entry and to the player and is sent right away, so the user hears the level while
// recording.
TEST(SceneMusicDialog, MasterSliderAndInputReachThePlayerAtOnce) {
    SceneMusicWorld world;
    auto music = std::make_shared<ScenarioMusic>(*world.player);
    music->volume.master = 31;
    auto* dialog = world.open(music);
    EXPECT_EQ(dialog->masterSlider()->maximum(), 60);
    EXPECT_EQ(dialog->masterSlider()->value(), 7) << "10^(31 / 35.5), whole";
    dialog->masterSlider()->setValue(60);
    // The way back is 35.5 × log10(position), cut to a whole number: for 60 that is 63.1, so 63.
    EXPECT_EQ(music->volume.master, 63);
    EXPECT_EQ(world.player->volume.master, 63);
    ASSERT_EQ(world.soundCommands().size(), 1u) << "sent, though the building records a scene";
    EXPECT_EQ(world.soundCommands()[0].value("master", -1), 63);
    EXPECT_EQ(world.soundCommands()[0].value("port", -1), world.player->on);

    QTest::mouseClick(dialog->inputButton(), Qt::LeftButton);
    DialogRoute* picker = nullptr;
    // The player dialog's own route is the topmost one until the picker opens, so the wait has to
    // rule it out.
    ASSERT_TRUE(test::waitUntil([&] {
        picker = DialogRoute::topmostOver(&world.over.window);
        return picker && picker != world.over.route;
    }));
    // PickerEntry has no meta-object of its own: told apart by its type.
    QList<PickerEntry*> pickerEntries;
    for (QAbstractButton* button : picker->findChildren<QAbstractButton*>())
        if (auto* entry = dynamic_cast<PickerEntry*>(button)) pickerEntries << entry;
    ASSERT_EQ(pickerEntries.size(), 3);
    // Entries stand in the order of the input numbers, starting at 0, so the second one is input
    // 1.
    QTest::mouseClick(pickerEntries[1], Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return world.player->volume.input == 1; }));
    EXPECT_EQ(music->volume.input, 1);
    EXPECT_EQ(world.soundCommands().back().value("input", -1), 1);
    test::expectShows(dialog, std::string_view("TV")); // the player's name for its input 1
}

// The entry keeps the mode in two fields. Shuffle 1 wins over playMode, and playMode 0 without
// shuffle is repeat all, so this one click changes shuffle and leaves playMode as it is.
TEST(SceneMusicDialog, PlayModeButtonCyclesFromShuffleToRepeatAll) {
    SceneMusicWorld world;
    auto music = std::make_shared<ScenarioMusic>(*world.player);
    music->playMode = 0;
    music->shuffle = 1;
    auto* dialog = world.open(music);
    EXPECT_EQ(dialog->playModeButton()->property("playMode").toInt(), int(PlayModeType::shuffle));
    QTest::mouseClick(dialog->playModeButton(), Qt::LeftButton);
    EXPECT_EQ(music->playMode, 0);
    EXPECT_EQ(music->shuffle, 0);
    EXPECT_EQ(dialog->playModeButton()->property("playMode").toInt(),
              int(PlayModeType::repeat_all));
    // A mode the entry does not name shows the player's.
    music->playMode = 7;
    world.player->playMode = PlayModeType::list;
    // Tells the player's views to read again. The dialog is one of them, and it also picks up the
    // entry's mode, which was changed above without any notice.
    world.player->updateViews();
    EXPECT_EQ(dialog->playModeButton()->property("playMode").toInt(), int(PlayModeType::list));
}

// The drive "/1:" at the start gives way to the Persian words for memory card and a colon, and the
// rest of the path stays. An empty folder gives an empty text, not a card without a path.
TEST(SceneMusicDialog, TheFolderShowsTheMemoryCardForItsDrive) {
    EXPECT_EQ(ScenarioMusicPlayerDialog::folderText("/1:/Jazz/Old"),
              QStringLiteral("کارت حافظه:/Jazz/Old"));
    EXPECT_EQ(ScenarioMusicPlayerDialog::folderText(""), QString());
}

TEST(SceneMusicDialog, AChosenPlaylistReplacesTheLastAndCanBeRemoved) {
    SceneMusicWorld world;
    auto music = std::make_shared<ScenarioMusic>(*world.player);
    auto* dialog = world.open(music);
    EXPECT_FALSE(dialog->onlineChosenMark()->isVisible());
    EXPECT_FALSE(dialog->clearOnlineButton()->isVisible());
    // The second round chooses another list while the first is still set, which shows that a
    // choice replaces the old one and is not added to it.
    for (const std::int64_t listId : {11, 12}) {
        QTest::mouseClick(dialog->onlineButton(), Qt::LeftButton);
        ScenarioMusicOnlineDialog* online = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            // Just after the click the topmost route is still the player dialog's, which has no
            // such child, so the wait goes on until the list dialog is on top.
            const auto* top = DialogRoute::topmostOver(&world.over.window);
            online = top ? top->findChild<ScenarioMusicOnlineDialog*>() : nullptr;
            return online != nullptr;
        }));
        // Each opening asks the server anew. The reply takes the request out of `waiting`, so the
        // second round finds one again.
        ASSERT_EQ(world.items.app.server.waiting.size(), 1u);
        world.items.app.server.reply(playlistsPage(11, 2));
        ASSERT_EQ(online->cards().size(), 2);
        // The page starts at id 11, so list 11 is card 0 and list 12 is card 1.
        QTest::mouseClick(online->cards()[int(listId - 11)], Qt::LeftButton);
        // Choosing closes the list dialog by itself; the player dialog's route on top again means
        // that it is gone.
        ASSERT_TRUE(test::waitUntil(
            [&] { return DialogRoute::topmostOver(&world.over.window) == world.over.route; }));
        ASSERT_EQ(music->onlineMusics.size(), 1u);
        EXPECT_EQ(music->onlineMusics[0].listId, listId);
        EXPECT_EQ(music->onlineMusics[0].listType, 1);
        EXPECT_TRUE(dialog->onlineChosenMark()->isVisible());
    }
    QTest::mouseClick(dialog->clearOnlineButton(), Qt::LeftButton);
    EXPECT_TRUE(music->onlineMusics.empty());
    EXPECT_FALSE(dialog->onlineChosenMark()->isVisible());
    EXPECT_FALSE(dialog->clearOnlineButton()->isVisible());
}

// Public playlists first; the personal ones on the toggle, a next page of them at the list's end.
TEST(SceneMusicOnlineDialog, PagesThroughTheChosenKindAsTheListEnds) {
    SceneMusicWorld world;
    auto* online = new ScenarioMusicOnlineDialog(world.player, world.parts, {});
    world.over.open(online);
    auto& server = world.items.app.server;
    // Sums up a waiting request as "kind/page". The query is copied into a map to be read by name;
    // a missing field reads as empty and so fails the comparison.
    const auto asked = [&server](std::size_t index) {
        std::map<std::string, std::string> query(server.waiting.at(index).query.begin(),
                                                 server.waiting.at(index).query.end());
        return query["type"] + "/" + query["page"];
    };
    ASSERT_EQ(server.waiting.size(), 1u);
    EXPECT_EQ(asked(0), "top/1");
    EXPECT_EQ(world.items.building().musicPlayer, world.player) << "the current player";
    // Until the answer comes, placeholder cards stand in for the lists, and the reply replaces
    // them.
    EXPECT_EQ(online->cards().size(), ScenarioMusicOnlineDialog::kPlaceholders);
    server.reply(playlistsPage(1, 2));

    QTest::mouseClick(online->kinds()->segment(1), Qt::LeftButton);
    ASSERT_EQ(server.waiting.size(), 1u);
    // Changing the kind starts again at page 1 and drops the cards of the other kind.
    EXPECT_EQ(asked(0), "mine/1");
    EXPECT_EQ(online->cards().size(), ScenarioMusicOnlineDialog::kPlaceholders);
    server.reply(playlistsPage(100, 24));
    ASSERT_EQ(online->cards().size(), 24);
    // The scroll range exists after the layout has run. Without this wait the maximum could still
    // be 0, and setting the bar to it would change nothing.
    ASSERT_TRUE(
        test::waitUntil([&] { return online->scroll()->verticalScrollBar()->maximum() > 0; }));
    QScrollBar* bar = online->scroll()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_EQ(server.waiting.size(), 1u);
    EXPECT_EQ(asked(0), "mine/2");
    EXPECT_TRUE(online->loading());
    // A scroll bar reports a value when it changes, so it has to leave the end before it can reach
    // it again. This second arrival must not ask for another page while mine/2 is still waiting.
    bar->setValue(bar->maximum() - 1);
    bar->setValue(bar->maximum());
    EXPECT_EQ(server.waiting.size(), 1u) << "one page at a time";
    server.reply(playlistsPage(124, 3));
    EXPECT_FALSE(online->loading());
    // The new page is added to the old one: 24 + 3.
    EXPECT_EQ(online->cards().size(), 27);
}

// The choose button takes the folder the player is in, its sdPath, and not a selection made in the
// list. The test therefore moves the player and never clicks a folder.
TEST(SceneMusicOfflineDialog, ChoosingAFolderSavesThePlayersFolder) {
    SceneMusicWorld world;
    auto music = std::make_shared<ScenarioMusic>(*world.player);
    auto* dialog = world.open(music);
    QTest::mouseClick(dialog->folderButton(), Qt::LeftButton);
    ScenarioMusicOfflineDialog* offline = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        const auto* top = DialogRoute::topmostOver(&world.over.window);
        offline = top ? top->findChild<ScenarioMusicOfflineDialog*>() : nullptr;
        return offline != nullptr;
    }));
    EXPECT_EQ(world.items.app.sent.count(CommandTypes::COMM_FTP_SCAN_PATH), 1u)
        << "the card's folder is listed";
    // The player's play bar shows while it knows a song; its way to the now-playing dialog
    // is closed while the building records.
    ASSERT_TRUE(offline->playBar());
    EXPECT_FALSE(offline->playBar()->isVisible());
    world.player->songName = "Rain";
    // Stands for the player having moved to this folder; the choice below must pick it up.
    world.player->sdPath = "/1:/Jazz";
    world.player->updateViews();
    ASSERT_TRUE(test::waitUntil([&] { return offline->playBar()->isVisible(); }));
    EXPECT_FALSE(offline->playBar()->songButton()->isEnabled());
    QTest::mouseClick(offline->chooseButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return music->dir == "/1:/Jazz"; }));
    test::expectShows(dialog, std::string_view("کارت حافظه:/Jazz"));
}

// Pictures of the dialogs in each language, with what each must show.
TEST(SceneMusicScreens, TheDialogsInEachLanguage) {
    SceneMusicWorld world;
    // The card's content is put straight into the player, so the folder dialog has something to
    // show without an answer from the board.
    for (const char* name : {"Jazz", "Rock"}) {
        Song folder;
        folder.name = name;
        folder.fileType = FileType::folder_sd;
        folder.path = std::string("/1:/") + name;
        world.player->sdSongs.push_back(folder);
    }
    Song notes;
    notes.name = "notes.txt";
    notes.fileType = FileType::other;
    notes.path = "/1:/notes.txt";
    world.player->sdSongs.push_back(notes);
    const auto music = std::make_shared<ScenarioMusic>(*world.player);
    music->dir = "/1:/Jazz";
    // A folder and an online list together, so that the picture shows both choices filled in.
    music->onlineMusics = {ScenarioOnlineMusic{8, 1}};
    test::ScreenshotGallery::shootDialog(
        "scene-music-player", {1280, 800},
        [&](const AppLocalizations&, QWidget* window) {
            DialogRoute::open(
                window, new ScenarioMusicPlayerDialog(world.player, music, {}, false, world.parts));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, QStringLiteral("فرمان پخش صوت"));
            test::expectShows(shown, std::string_view("حالت پخش"));
            test::expectShows(shown, std::string_view("کارت حافظه:/Jazz"));
            test::expectShows(shown, std::string_view("پلی لیست آنلاین : "));
            test::expectShows(shown, std::string_view("تنظیمات صدا و پخش"));
            const auto* dialog = shown->findChild<ScenarioMusicPlayerDialog*>();
            // findChild searches below a widget and never returns the widget itself, so the cast
            // covers the case that `shown` is the dialog.
            ASSERT_TRUE(dialog || (dialog = qobject_cast<ScenarioMusicPlayerDialog*>(shown)));
            // Without AlignAbsolute, Qt swaps left and right in a right-to-left layout, and the
            // heading would change sides with the language.
            EXPECT_TRUE(dialog->heading()->alignment() & Qt::AlignAbsolute)
                << "right-aligned in every language";
            test::expectShows(shown, std::string_view("سیستم"));
            test::expectReadable(shown);
        });
    test::ScreenshotGallery::shootDialog(
        "scene-music-volume", {1280, 800},
        [&](const AppLocalizations&, QWidget* window) {
            DialogRoute::open(
                window, new ScenarioMusicPlayerDialog(world.player, music, {}, true, world.parts));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, QStringLiteral("تنظیم صدا"));
            // The same entry as in the picture before, now as a volume action: its play state
            // section must be gone.
            EXPECT_TRUE(test::widgetsShowing(shown, QStringLiteral("حالت پخش")).isEmpty());
            test::expectReadable(shown);
        });
    test::ScreenshotGallery::shootDialog(
        "scene-music-online", {1280, 800},
        [&](const AppLocalizations&, QWidget* window) {
            DialogRoute::open(window, new ScenarioMusicOnlineDialog(world.player, world.parts, {}));
            // Answered while opening, so the picture shows lists 1 to 5 and no placeholders.
            world.items.app.server.reply(playlistsPage(1, 5));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, QStringLiteral("انتخاب پلی لیست"));
            test::expectShows(shown, std::string_view("عمومی"));
            test::expectShows(shown, std::string_view("List 3"));
            test::expectReadable(shown);
        });
    test::ScreenshotGallery::shootDialog(
        "scene-music-offline", {1280, 800},
        [&](const AppLocalizations&, QWidget* window) {
            DialogRoute::open(window,
                              new ScenarioMusicOfflineDialog(world.player, world.parts, {}));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts);
            test::expectShows(shown, std::string_view("انتخاب پوشه"));
            test::expectShows(shown, std::string_view("Rock"));
            EXPECT_TRUE(test::widgetsShowing(shown, QStringLiteral("notes.txt")).isEmpty())
                << "only folders and songs while the building records a scene";
            test::expectReadable(shown);
        });
}

} // namespace
} // namespace halvoro
