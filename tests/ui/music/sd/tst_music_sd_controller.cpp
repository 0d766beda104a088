// The SD card's controller on its own: what each action sends to the player's board, how the
// selection and the clipboard move, and names that would leave the card's folders refused
// before anything is sent.
#include "../../items/ItemScreens.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/protocol/file/COMM_FTP_SCAN_PATH.h"
#include "core/services/ServiceFileExplorer.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "testkit/LinkWorld.h"
#include "ui/music/sd/MusicSdCardView.h"
#include "ui/music/sd/MusicSdController.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace halvoro {
namespace {

using T = CommandTypes;

// Drives the card controller without a board: listings go straight into the player through the
// listing handler, actions are called on the controller, and the results are read from the log of
// sent commands, from the controller's state and from the refusals it signals. The controller and
// the tests share one player, so a listing fed to that player is what the controller's taps,
// selection and paths work on. Most tests first feed a listing, then clear the log, so that their
// counts cover just the action under test. The last two tests build a view over the same player
// and check its layout and texts.
class MusicSdControllerTest : public ::testing::Test {
protected:
    MusicSdControllerTest()
        : world(Json::array({test::LinkWorld::itemRecord(2001, 100, ItemTypes::musicPlayer)})),
          player(std::dynamic_pointer_cast<MusicPlayer>(world.building().findItem(2001))),
          controller(player) {
        QObject::connect(&controller, &MusicSdController::refused,
                         [this](const SdCardRefusal& refusal) { refusals.push_back(refusal); });
    }

    // The board's complete listing of `folder`, as the listing handler takes it.
    void listed(const std::string& folder, const Json& entries) {
        // Calls the handler directly, so the new listing is in place when this returns and no
        // request has to precede it. An empty array gives a folder without entries.
        ServiceFileExplorer::scanPath(
            COMM_FTP_SCAN_PATH(folder, 0, -1, std::vector<Json>(entries.begin(), entries.end())),
            *player);
    }
    // The reference points into the player's own list, so look an entry up again after each
    // listing instead of keeping it.
    const Song& entry(const std::string& name) const {
        for (const Song& song : player->sdSongs)
            if (song.name == name) return song;
        // A name missing from the listing ends the test with this message, since there is no song
        // to return a reference to.
        throw std::logic_error("no entry " + name);
    }
    std::vector<std::string> selectedNames() const {
        std::vector<std::string> names;
        for (const Song& song : controller.selectedSongs())
            names.push_back(song.name);
        return names;
    }

    // The order of these members matters: the player is found in the world and the controller is
    // built on the player, and destruction runs the other way round.
    test::ItemWorld world;
    std::shared_ptr<MusicPlayer> player;
    MusicSdController controller;
    // Filled by the controller's signal in the order of the refusals; a test that counts them per
    // action clears it first.
    std::vector<SdCardRefusal> refusals;
};

// One folder and three files, with the wav file between two mp3 files. The folder carries no
// index, and the files count from 1.
const Json kSdFolderA =
    Json::array({Json{{"name", "X"}, {"folder", true}}, Json{{"name", "a.mp3"}, {"index", 1}},
                 Json{{"name", "b.wav"}, {"index", 2}}, Json{{"name", "c.mp3"}, {"index", 3}}});

TEST_F(MusicSdControllerTest, StartsAtTheRootAndGoesBackUp) {
    // Nothing has been done yet in this test, so the one scan request dates from the fixture's
    // construction.
    ASSERT_EQ(world.app.sent.count(T::COMM_FTP_SCAN_PATH), 1u);
    EXPECT_EQ(world.app.sent.of(T::COMM_FTP_SCAN_PATH)[0].json["path"], "/1:");
    listed("/1:", Json::array({Json{{"name", "A"}, {"folder", true}}}));
    EXPECT_FALSE(controller.backButtonEnable()) << "no Back at the root";
    // No tap opens the folder here: the path of the listing alone moves the controller to /1:/A,
    // and with it Back becomes available.
    listed("/1:/A", kSdFolderA);
    EXPECT_TRUE(controller.backButtonEnable());
    world.app.sent.clear();
    controller.returnBackPressed();
    ASSERT_EQ(world.app.sent.count(T::COMM_FTP_SCAN_PATH), 1u);
    EXPECT_EQ(world.app.sent.of(T::COMM_FTP_SCAN_PATH)[0].json["path"], "/1:");
}

TEST_F(MusicSdControllerTest, FolderChangesSendTheirPathsAndUnsafeNamesSendNothing) {
    listed("/1:", Json::array({Json{{"name", "A"}, {"folder", true}}}));
    const struct {
        const char* what;
        std::function<bool(MusicSdController&, const Song& folderA)> act;
        // Without a type the case expects a refusal: the action returns false and sends nothing.
        std::optional<T> type;
        // Just the fields named here are compared; others in the sent body are ignored.
        Json fields;
    } cases[] = {
        {"a new folder New in the root",
         [](MusicSdController& c, const Song&) { return c.newFolder(QStringLiteral("New")); },
         T::COMM_FTP_NEW_FOLDER, Json{{"path", "/1:/New/"}}},
        {"renaming /1:/A to B",
         [](MusicSdController& c, const Song& a) { return c.renameFolder(a, QStringLiteral("B")); },
         T::COMM_FTP_RENAME, Json{{"path", "/1:/"}, {"old_name", "/1:/A"}, {"new_name", "/1:/B"}}},
        {"deleting /1:/A",
         [](MusicSdController& c, const Song& a) {
             c.deleteFolder(a);
             // Deleting reports no result, so the case returns true itself to fit the table.
             return true;
         },
         T::COMM_FTP_DELETE_FOLDER, Json{{"path", "/1:/A"}, {"dir", "/1:/A"}}},
        {"a new folder ..",
         [](MusicSdController& c, const Song&) { return c.newFolder(QStringLiteral("..")); },
         std::nullopt, Json()},
        {"a new folder ../0:",
         [](MusicSdController& c, const Song&) { return c.newFolder(QStringLiteral("../0:")); },
         std::nullopt, Json()},
        {"a new folder with no name",
         [](MusicSdController& c, const Song&) { return c.newFolder(QString()); }, std::nullopt,
         Json()},
        {"renaming to a/b",
         [](MusicSdController& c, const Song& a) {
             return c.renameFolder(a, QStringLiteral("a/b"));
         },
         std::nullopt, Json()},
        {"renaming to ..\\x",
         [](MusicSdController& c, const Song& a) {
             // The escaped literal is ..\x, with a single backslash.
             return c.renameFolder(a, QStringLiteral("..\\x"));
         },
         std::nullopt, Json()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one controller, so both logs start empty each time. No new listing is
        // fed in between, which is why the folder A can still be looked up after the rename and
        // delete requests.
        world.app.sent.clear();
        refusals.clear();
        const bool sent = c.act(controller, entry("A"));
        EXPECT_EQ(sent, c.type.has_value());
        if (!c.type) {
            // Checks the whole log, not one type, so that a refused name may not cause a request
            // of another kind either.
            EXPECT_TRUE(world.app.sent.all.empty());
            ASSERT_EQ(refusals.size(), 1u);
            EXPECT_EQ(refusals[0].why, SdCardRefusal::Why::unsafeName);
            continue;
        }
        // Must stop the test on failure, because the next line takes the first element.
        ASSERT_EQ(world.app.sent.count(*c.type), 1u);
        const Json body = world.app.sent.of(*c.type)[0].json;
        for (const auto& [key, value] : c.fields.items())
            EXPECT_EQ(body[key], value) << key;
        EXPECT_TRUE(refusals.empty());
    }
}

TEST_F(MusicSdControllerTest, ATappedFilePlaysFromTheCardWithTheOthersOfItsFolder) {
    listed("/1:/A", kSdFolderA);
    world.app.sent.clear();
    controller.pressed(entry("b.wav"));
    const auto plays = world.app.sent.of(T::COMM_AUDIO_PLAY);
    ASSERT_EQ(plays.size(), 1u);
    const Json play = plays[0].json;
    EXPECT_EQ(play["source"], 1) << "the player's own card";
    EXPECT_EQ(play["path"], "/1:/A/b.wav");
    EXPECT_EQ(play["dir"], "/1:/A/");
    // The folder X is left out of the four entries: a.mp3, b.wav and c.mp3 make 3.
    EXPECT_EQ(play["length"], 3) << "the folder's audio files, not its folder";
    EXPECT_EQ(play["index"], 2);
    EXPECT_EQ(world.app.sent.count(T::COMM_FTP_SCAN_PATH), 0u);
}

TEST_F(MusicSdControllerTest, SelectionFollowsTheKindsAndEndsWithANewListing) {
    listed("/1:/A", kSdFolderA);
    controller.longPressed(entry("b.wav"));
    EXPECT_FALSE(controller.selectionMode()) << "a long press on a wav file selects nothing";
    EXPECT_TRUE(controller.canSelectAll());
    // Selecting all does take the wav file that a long press leaves alone, but not the folder X.
    controller.selectAll();
    EXPECT_TRUE(controller.selectionMode());
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"a.mp3", "b.wav", "c.mp3"}));
    EXPECT_FALSE(controller.canSelectAll());

    world.app.sent.clear();
    controller.pressed(entry("X"));
    EXPECT_TRUE(world.app.sent.all.empty()) << "a folder does not open while selecting";
    EXPECT_EQ(selectedNames().size(), 3u);

    // In selection mode a tap on a selected file takes it off, so three taps bring the selection
    // from three to none, and the mode ends with it.
    for (const char* name : {"a.mp3", "b.wav", "c.mp3"})
        controller.pressed(entry(name));
    EXPECT_FALSE(controller.selectionMode()) << "the last entry tapped off ends selection";

    controller.longPressed(entry("a.mp3"));
    EXPECT_TRUE(controller.selectionMode());
    // The same folder with the selected name still in it: the selection is dropped even so.
    listed("/1:/A", Json::array({Json{{"name", "a.mp3"}}}));
    EXPECT_FALSE(controller.selectionMode()) << "a new listing arrives unselected";
    EXPECT_TRUE(controller.selectedSongs().empty());
}

TEST_F(MusicSdControllerTest, CutTakesTheSelectedNamesOfTheFolderAndPasteEmptiesTheClipboard) {
    listed("/1:/A", kSdFolderA);
    // Selected in the reverse of the listing, c.mp3 before a.mp3, so that the clipboard's order
    // can be told from the order of the taps.
    controller.longPressed(entry("c.mp3"));
    controller.pressed(entry("a.mp3"));
    controller.cut();
    EXPECT_EQ(controller.clipboard().src, "/1:/A/");
    EXPECT_EQ(controller.clipboard().files, (std::vector<std::string>{"a.mp3", "c.mp3"}))
        << "in listing order";
    EXPECT_FALSE(controller.selectionMode());
    // Moves the controller to the target folder; the clipboard has to outlive this listing,
    // although a selection would not.
    listed("/1:/B", Json::array());
    world.app.sent.clear();
    controller.pasteCut();
    // Already empty on return from the paste, before any answer of the board is fed in.
    EXPECT_TRUE(controller.clipboard().files.empty());
    EXPECT_EQ(controller.clipboard().src, "");
    const auto starts = world.app.sent.of(T::COMM_FTP_START);
    ASSERT_EQ(starts.size(), 1u) << "the move goes as a command file";
    EXPECT_EQ(starts[0].json["path"], "/moveFiles");
    EXPECT_TRUE(refusals.empty());
}

TEST_F(MusicSdControllerTest, TheGridTakesAColumnPer150OfWidthRoundedUp) {
    Language language = Language::English;
    const ItemDialogContext context{test::darkColors(), language, world.app.app.snackbar(),
                                    world.app.app.itemRenames()};
    MusicSdCardView view(player, context);
    Json entries = Json::array();
    // Ten files are enough to fill the widest first row, which holds 8.
    for (int i = 0; i < 10; ++i)
        entries.push_back(Json{{"name", "s" + std::to_string(i) + ".mp3"}, {"index", i}});
    listed("/1:", entries);
    // Width divided by 150, rounded up: 1200 gives exactly 8, 901 gives 6.007 and so 7, 900 gives
    // exactly 6, and 149 still gets one column.
    for (const auto& [shownWidth, shownColumns] :
         {std::pair{1200, 8}, {901, 7}, {900, 6}, {300, 2}, {149, 1}}) {
        // Plain copies, because a lambda cannot capture structured bindings before C++20.
        const int width = shownWidth;
        const int columns = shownColumns;
        SCOPED_TRACE(width);
        view.resize(width, 600);
        view.show();
        // Counts the tiles at the same height as the first one. While that tile does not exist the
        // count is 0, which matches no expected width, so the wait goes on.
        const auto inFirstRow = [&view] {
            QToolButton* first = view.tile(QStringLiteral("s0.mp3"));
            int count = 0;
            for (QToolButton* tile : view.tiles())
                if (first && tile->y() == first->y()) ++count;
            return count;
        };
        // The layout places the tiles once the events of the resize are handled.
        EXPECT_TRUE(test::waitUntil([&] { return inFirstRow() == columns; }))
            << inFirstRow() << " in the first row";
        QToolButton* first = view.tile(QStringLiteral("s0.mp3"));
        // Two rows fit without a scroll bar taking its width.
        if (width > 900) {
            // Allows 2 pixels of rounding: a tile 200 high may be 158 to 162 wide.
            EXPECT_NEAR(first->width(), first->height() * 0.8, 2) << "0.8 as wide as high";
        }
    }
}

TEST_F(MusicSdControllerTest, ScreenshotsShowTheFolderItsSelectionAndARefusedName) {
    Language language = Language::English;
    const ItemDialogContext context{test::darkColors(), language, world.app.app.snackbar(),
                                    world.app.app.itemRenames()};
    // Declared outside both callbacks, since the first builds the view and the second checks that
    // same one.
    MusicSdCardView* view = nullptr;
    test::ScreenshotGallery::shoot(
        "music-sd-card", {900, 560},
        [&](const AppLocalizations& texts) {
            // Set before the view is built, so that its texts come up in the language of this
            // shot.
            language = texts.language();
            view = new MusicSdCardView(player, context);
            listed("/1:/Music", Json::array({Json{{"name", "Rock"}, {"folder", true}},
                                             Json{{"name", "Jazz"}, {"folder", true}},
                                             Json{{"name", "آهنگ اول.mp3"}, {"index", 1}},
                                             Json{{"name", "Second song.mp3"}, {"index", 2}},
                                             Json{{"name", "voice.wav"}, {"index", 3}}}));
            // Has to follow the listing, which would clear the selection.
            view->controller().longPressed(entry("Second song.mp3"));
            // Refused for its path parts, which brings up the notice checked below while the
            // selection stays.
            view->controller().newFolder(QStringLiteral("../Rock"));
            return view;
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            const bool persian = texts.language() == Language::Persian;
            test::expectShows(shown, persian ? QStringLiteral("بازگشت") : QStringLiteral("Back"));
            test::expectShows(shown, QStringLiteral("/1:/Music"));
            for (const char* name : {"Rock", "Jazz", "آهنگ اول.mp3", "voice.wav"})
                EXPECT_NE(view->tile(QString::fromUtf8(name)), nullptr) << name;
            EXPECT_TRUE(view->notice()->isVisible());
            EXPECT_TRUE(view->countButton()->isVisible());
            EXPECT_TRUE(view->countButton()->text().startsWith(u'1')) << "one file selected";
            EXPECT_TRUE(view->cutButton()->isVisible());
            EXPECT_TRUE(view->deleteButton()->isVisible());
            EXPECT_FALSE(view->newFolderButton()->isVisible()) << "no new folder while selecting";
            test::expectLeading(shown, view->backButton(), texts);
            // Folders first, by name; the files by the board's index.
            test::expectBefore(view->tile(QStringLiteral("Jazz")),
                               view->tile(QStringLiteral("Rock")), texts);
            test::expectBefore(view->tile(QStringLiteral("Rock")),
                               view->tile(QString::fromUtf8("آهنگ اول.mp3")), texts);
            test::expectBefore(view->tile(QStringLiteral("Second song.mp3")),
                               view->tile(QStringLiteral("voice.wav")), texts);
            const Language shownIn = texts.language();
            // Looks for the refusal in the shot's own language; any language other than Persian
            // and Arabic is held to the English words.
            test::expectShows(
                shown, shownIn == Language::Persian ? QString::fromUtf8("این نام پذیرفته نیست")
                       : shownIn == Language::Arabic ? QString::fromUtf8("هذا الاسم غير مقبول")
                                                     : QStringLiteral("not allowed"));
        });
}

} // namespace
} // namespace halvoro
