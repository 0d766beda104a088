// The now-playing dialog: what it shows by source and synchronised play, the commands its
// buttons send, the online song's download and like, the position poll while it is open, and
// the sync dialog.
#include "../../items/ItemDialogWorld.h"
#include "../../items/ShownWidget.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/support/Urls.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/musicplayer/volume/VolumeSheet.h"
#include "ui/music/nowplaying/MusicPlayingDialog.h"
#include "ui/music/nowplaying/MusicPlayingDialogController.h"
#include "ui/music/nowplaying/SyncPlayingItemsDialog.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QBuffer>
#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Exercises the now-playing dialog and the sync dialog against fakes, with no real player, server
// or clock. NowPlayingWorld holds the player, the controller and the parts the dialog is opened
// with. A test sets the player's fields, opens the dialog, clicks, and reads the recorded commands
// or the waiting server requests. A player's reply is played by hand: the fields are changed, then
// the changed signal is emitted. Because a command alone does not change the player's state in
// most of these flows, the tests check the command and the reply separately.
constexpr std::int64_t kNowPlayingB = 9001;
constexpr std::int64_t kNowPlayingC = 9002;

// The account's music player "A" on port 2, and players "B" and "C" on the same board.
Json nowPlayingRecords() {
    Json records = test::itemRecordsOfEveryKind();
    for (Json& record : records)
        if (record["id"] == test::itemIdOf(ItemTypes::musicPlayer)) {
            record["on"] = 2;
            record["name"] = "A";
            // A copy, not a reference: push_back may move the array's storage, after which
            // `record` no longer points at a valid element.
            Json other = record;
            for (const auto& [id, name] : {std::pair{kNowPlayingB, "B"}, {kNowPlayingC, "C"}}) {
                other["id"] = id;
                other["name"] = name;
                // Ports go on from A's port 2: B gets 9001 - 9001 + 3 = 3 and C gets 9002 - 9001 +
                // 3 = 4, so a command's port tells which player it was meant for.
                other["on"] = id - kNowPlayingB + 3;
                records.push_back(other);
            }
            // The loop has to end here, since its iterators were taken before the array grew.
            break;
        }
    return records;
}

// Not liked, so that a like that succeeds can be seen, and with two categories, which become two
// genre chips. Its id is the one the tests give the player as onlineSongId.
const NowPlayingSong kNowPlayingSong{.id = 77,
                                     .path = "https://music.example/77.mp3",
                                     .enName = "Morning",
                                     .artist = "Sima",
                                     .categories = {"پاپ", "سنتی"},
                                     .likedByUser = false};

// The members are built in the order they stand in, and that order matters: the controller's
// lookup uses `library`, and the parts take the controller. Tests read the state of this same
// controller after acting on the dialog. Fields of the player and of `parts` are to be set before
// openDialog().
struct NowPlayingWorld : test::ItemDialogWorld {
    explicit NowPlayingWorld(bool guest = false) : test::ItemDialogWorld(nowPlayingRecords()) {
        // The parts start out as a member's, with guest false, and are corrected here once they
        // exist.
        parts.guest = guest;
    }

    std::shared_ptr<MusicPlayer> player = items.item<MusicPlayer>(ItemTypes::musicPlayer);
    // The online library answers each lookup with `library`.
    std::vector<NowPlayingSong> library{kNowPlayingSong};
    int lookups = 0;
    MusicPlayingDialogController controller{
        [this](std::int64_t, std::function<void(std::vector<NowPlayingSong>)> done) {
            ++lookups;
            done(library);
        },
        &items.app.server};
    std::vector<std::string> searched;
    // Filled by position: guest is false, there is no image loader, and the search callback
    // records its text. The callbacks for the artist and the playlists stay empty, which is itself
    // a case under test.
    NowPlayingParts parts{
        colors, language, controller,
        false,  nullptr,  [this](const std::string& name) { searched.push_back(name); }};

    MusicPlayingDialog* openDialog() {
        auto* dialog = openNowPlaying(&over.window, player, parts);
        QCoreApplication::processEvents();
        // Drops what opening the dialog sent, so that the tests count just the commands that
        // follow from their own clicks.
        items.app.sent.clear();
        return dialog;
    }
    // The player reports: its state changed.
    void reported() { Q_EMIT player->changed(); }
    // Takes the commands out of the record, so a second call returns just those sent since. A
    // check for exactly one command therefore holds for a single step and not for the whole test.
    std::vector<Json> sent(CommandTypes type) { return items.app.sent.takeBodies(type); }
};

bool showsSymbol(const QToolButton* button, Symbol symbol, const QColor& colour) {
    // Both icons are rendered at 30 and compared pixel by pixel, so the colour has to match as
    // well as the symbol.
    return button->icon().pixmap(30).toImage() ==
           symbolIcon(symbol, colour, 30).pixmap(30).toImage();
}

TEST(NowPlaying, ThePlayModeButtonAsksForTheNextModeAndWaitsForThePlayer) {
    NowPlayingWorld world;
    auto* dialog = world.openDialog();
    // Each row holds the mode before the click and the two numbers the click must send. From list,
    // for example, a click sends playMode 0 with shuffle 1, and from shuffle it sends 0 for both.
    const struct {
        PlayModeType mode;
        std::int64_t playMode;
        std::int64_t shuffle;
    } cases[] = {
        {PlayModeType::repeat_all, 1, 0},
        {PlayModeType::repeat_one, 2, 0},
        {PlayModeType::list, 0, 1},
        {PlayModeType::shuffle, 0, 0},
    };
    for (const auto& c : cases) {
        // Set without reporting a change, so the button has to read the player's mode at the
        // moment of the click and not one remembered from an earlier update.
        world.player->playMode = c.mode;
        dialog->playModeButton()->click();
        const std::vector<Json> sent = world.sent(CommandTypes::COMM_AUDIO_PLAY_MODE);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["playMode"], c.playMode) << int(c.mode);
        EXPECT_EQ(sent[0]["shuffle"], c.shuffle) << int(c.mode);
        EXPECT_EQ(sent[0]["port"], 2);
        EXPECT_EQ(world.player->playMode, c.mode) << "only the player's reply changes it";
    }
}

TEST(NowPlaying, TheTransportButtonsSeekAndMasterSendTheirCommands) {
    NowPlayingWorld world;
    world.player->source = 1;
    world.player->playing = true;
    auto* dialog = world.openDialog();

    dialog->previousButton()->click();
    dialog->nextButton()->click();
    // Previous and next are one command, told apart by its `next` field: 0 goes back and 1 goes
    // forward.
    const std::vector<Json> skips = world.sent(CommandTypes::COMM_AUDIO_NEXT);
    ASSERT_EQ(skips.size(), 2u);
    EXPECT_EQ(skips[0]["next"], 0);
    EXPECT_EQ(skips[1]["next"], 1);
    EXPECT_EQ(skips[1]["port"], 2);

    dialog->playPauseButton()->click();
    ASSERT_EQ(world.sent(CommandTypes::COMM_AUDIO_PAUSE).size(), 1u);
    EXPECT_TRUE(world.player->playing) << "the player's reply pauses it";
    // These two lines stand in for the player's reply. The button turns to the play arrow just
    // through the signal, and from then on a click resumes where it paused before.
    world.player->playing = false;
    world.reported();
    EXPECT_TRUE(showsSymbol(dialog->playPauseButton(), Symbol::PlayArrow, world.colors.textColor));
    dialog->playPauseButton()->click();
    const std::vector<Json> resumes = world.sent(CommandTypes::COMM_AUDIO_RESUME);
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(resumes[0]["id"], 0);
    EXPECT_EQ(resumes[0]["port"], 2);

    // A drag shows at once and is sent when let go.
    QSlider* seek = dialog->seekSlider();
    // Mimics a drag: while the slider is down the position goes to the player object alone, and
    // letting go sends one command with the last position. Sending during the drag would flood the
    // player with seeks.
    seek->setSliderDown(true);
    seek->setSliderPosition(420);
    EXPECT_EQ(world.player->progress, 420);
    EXPECT_TRUE(world.sent(CommandTypes::COMM_AUDIO_SEEK).empty());
    seek->setSliderDown(false);
    const std::vector<Json> seeks = world.sent(CommandTypes::COMM_AUDIO_SEEK);
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_EQ(seeks[0]["position"], 420);
    EXPECT_EQ(seeks[0]["port"], 2);
    // A page step has no press or release, so it takes another path than the drag and has to send
    // by itself. From 420 a step of 100 leads to 520.
    seek->setPageStep(100);
    seek->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(world.player->progress, 520);
    ASSERT_EQ(world.sent(CommandTypes::COMM_AUDIO_SEEK).size(), 1u) << "a click beside the handle";

    world.player->volume.master = 31;
    world.reported();
    EXPECT_EQ(dialog->masterSlider()->maximum(), 60);
    // The slider's scale is not the player's: its 60 steps stand for master values up to 63, and
    // not in proportion. Master 31 shows as 7, while slider 10 sends 35.
    EXPECT_EQ(dialog->masterSlider()->value(), 7) << "master 31 on the linear slider";
    const struct {
        int linear;
        std::int64_t master;
    } masters[] = {{60, 63}, {10, 35}, {1, 0}, {0, 0}};
    for (const auto& c : masters) {
        dialog->masterSlider()->setValue(c.linear);
        const std::vector<Json> sent = world.sent(CommandTypes::COMM_AUDIO_SET_OPTIONS);
        ASSERT_EQ(sent.size(), 1u) << c.linear;
        EXPECT_EQ(sent[0]["master"], c.master) << c.linear;
    }
}

TEST(NowPlaying, WhatShowsFollowsTheSourceSynchronisedPlayAndTheUser) {
    const struct {
        bool guest;
        std::int64_t source;
        std::int64_t syncedItem;
        // What is expected in each row. `controls` is about being visible and `controlsEnabled`
        // about being usable: a player that follows another still shows its transport buttons, but
        // disabled.
        bool seek, controls, controlsEnabled, volumeEqualizer, download, likeAndPlaylist;
    } cases[] = {
        {false, 1, -1, true, true, true, false, false, false},
        {false, 5, -1, true, true, true, false, true, true},
        {true, 5, -1, true, true, true, false, true, false},
        {false, 5, kNowPlayingB, false, true, false, false, false, false},
        {false, 3, -1, true, false, true, true, false, false},
        {false, 6, -1, true, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        // A new world for each row, so that no source, song or sync state is carried over from the
        // row before.
        NowPlayingWorld world(c.guest);
        world.player->source = c.source;
        world.player->syncedItem = c.syncedItem;
        auto* dialog = world.openDialog();
        const std::string at = std::string(c.guest ? "guest" : "member") + " source " +
                               std::to_string(c.source) + " synced " + std::to_string(c.syncedItem);
        // Bluetooth and a live stream have no position to seek.
        const bool seekable = c.seek && c.source != 3 && c.source != 6;
        EXPECT_EQ(dialog->seekSlider()->isVisible(), seekable) << at;
        EXPECT_EQ(dialog->artistButton()->isVisible(), seekable && c.source == 5) << at;
        EXPECT_EQ(dialog->playModeButton()->isVisible(), c.controls) << at;
        EXPECT_EQ(dialog->equalizerButton()->isVisible(), c.controls) << at;
        for (QToolButton* control : {dialog->playModeButton(), dialog->previousButton(),
                                     dialog->playPauseButton(), dialog->nextButton()})
            EXPECT_EQ(control->isEnabled(), c.controlsEnabled) << at;
        // Outside the loop above on purpose: the equalizer button stays enabled in the
        // synchronised row too, where the four transport buttons are disabled.
        EXPECT_TRUE(dialog->equalizerButton()->isEnabled()) << at;
        EXPECT_TRUE(dialog->masterSlider()->isVisible()) << at;
        EXPECT_EQ(dialog->volumeEqualizerButton()->isVisible(), c.volumeEqualizer) << at;
        EXPECT_EQ(dialog->downloadButton()->isVisible(), c.download) << at;
        EXPECT_EQ(dialog->likeButton()->isVisible(), c.likeAndPlaylist) << at;
        EXPECT_EQ(dialog->playlistButton()->isVisible(), c.likeAndPlaylist) << at;
        EXPECT_EQ(dialog->syncBanner()->isVisible(), c.syncedItem != -1) << at;
        if (c.syncedItem != -1) {
            EXPECT_EQ(dialog->syncBanner()->text(), QStringLiteral("Simultaneous play in B"));
        }
    }
}

TEST(NowPlaying, TheDownloadFollowsOnlyTheShownSong) {
    NowPlayingWorld world;
    world.player->source = 5;
    world.player->onlineSongId = 77;
    auto* dialog = world.openDialog();
    ASSERT_TRUE(world.controller.song());
    EXPECT_FALSE(dialog->downloadBar()->isVisible()) << "no download yet (-1)";

    dialog->downloadButton()->click();
    const std::vector<Json> sent = world.sent(CommandTypes::COMM_AUDIO_DOWNLOAD);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["id"], 77);
    EXPECT_EQ(sent[0]["url"], "https://music.example/77.mp3");
    EXPECT_EQ(sent[0]["name"], "Sima - Morning");
    EXPECT_EQ(sent[0]["port"], 2);

    // The signal carries a song id and a percentage. 78 is not the shown song 77, so the progress
    // stays at -1, the value for no known download.
    Q_EMIT world.player->downloadProgressed(78, 50);
    EXPECT_EQ(world.controller.downloadProgress(), -1) << "another song's download";
    EXPECT_FALSE(dialog->downloadBar()->isVisible());

    Q_EMIT world.player->downloadProgressed(77, 50);
    EXPECT_FALSE(dialog->downloadButton()->isEnabled());
    ASSERT_TRUE(dialog->downloadBar()->isVisible());
    EXPECT_EQ(dialog->downloadBar()->value(), 50);
    // While the download runs the button is disabled and a click does nothing, so the same song
    // cannot be asked for twice.
    dialog->downloadButton()->click();
    EXPECT_TRUE(world.sent(CommandTypes::COMM_AUDIO_DOWNLOAD).empty());

    Q_EMIT world.player->downloadProgressed(77, 100);
    EXPECT_TRUE(
        showsSymbol(dialog->downloadButton(), Symbol::DownloadDone, world.colors.textColor));
    EXPECT_TRUE(dialog->downloadButton()->isEnabled());
    // 0 and -1 must not be mixed up: at 0 the download has begun and the button is blocked, at -1
    // there is none and it can be clicked.
    Q_EMIT world.player->downloadProgressed(77, 0);
    EXPECT_FALSE(dialog->downloadButton()->isEnabled()) << "0 is a running download";

    // Another online song: loaded anew, its download not known.
    world.library.clear();
    Q_EMIT world.player->onlineSongChanged();
    ASSERT_TRUE(world.controller.song()) << "an empty answer keeps the shown song";
    EXPECT_EQ(world.controller.downloadProgress(), -1);
    world.player->source = 1;
    Q_EMIT world.player->onlineSongChanged();
    EXPECT_FALSE(world.controller.song()) << "only the online library's songs are shown";
}

TEST(NowPlaying, ALikeWaitsForTheServerAndShowsWhatItSays) {
    NowPlayingWorld world;
    world.player->source = 5;
    world.player->onlineSongId = 77;
    auto* dialog = world.openDialog();
    FakeServerGateway& server = world.items.app.server;
    // Forgets requests made while opening, so that the like is the first one waiting.
    server.waiting.clear();

    dialog->likeButton()->click();
    ASSERT_EQ(server.waiting.size(), 1u);
    EXPECT_EQ(server.waiting[0].endpoint, Urls::likeSong);
    EXPECT_EQ(server.waiting[0].query, (ServerGateway::Query{{"id", "77"}}));
    EXPECT_FALSE(dialog->likeButton()->isEnabled());
    // Calls the controller directly, past the disabled button, to show that it refuses a second
    // like by itself while the first is unanswered.
    world.controller.likeSong();
    EXPECT_EQ(server.waiting.size(), 1u) << "one like at a time";

    // The answer says liked, but its msg is not ok. The msg decides, so the song stays as it was,
    // and the button is released for another try.
    server.reply(QByteArray(R"({"msg": "error", "liked": true})"));
    EXPECT_TRUE(dialog->likeButton()->isEnabled());
    EXPECT_FALSE(world.controller.song()->likedByUser) << "a failed like changes nothing";
    dialog->likeButton()->click();
    server.reply(QByteArray(R"({"msg": "ok", "liked": true})"));
    EXPECT_TRUE(world.controller.song()->likedByUser);
    EXPECT_TRUE(showsSymbol(dialog->likeButton(), Symbol::Favorite, world.colors.textColor));
}

TEST(NowPlaying, AnswersForAPlayerNoLongerShownOrAGoneControllerAreDropped) {
    NowPlayingWorld world;
    // Keeps the callbacks instead of answering them, so the test can deliver an answer after the
    // player has changed.
    std::vector<std::function<void(std::vector<NowPlayingSong>)>> pending;
    auto controller = std::make_unique<MusicPlayingDialogController>(
        [&](std::int64_t, std::function<void(std::vector<NowPlayingSong>)> done) {
            pending.push_back(std::move(done));
        },
        &world.items.app.server);
    world.player->source = 5;
    controller->init(world.player);
    ASSERT_EQ(pending.size(), 1u);
    const auto other =
        std::dynamic_pointer_cast<MusicPlayer>(world.items.building().findItem(kNowPlayingB));
    ASSERT_TRUE(other);
    // B's source is not the online library, so this asks for no song: the count below reaches 2
    // just through getSong(). The first answer then arrives for a player that is no longer shown.
    controller->init(other);
    pending[0]({kNowPlayingSong});
    EXPECT_FALSE(controller->song()) << "the song of the player shown before";

    other->source = 5;
    controller->getSong();
    ASSERT_EQ(pending.size(), 2u);
    pending[1]({kNowPlayingSong});
    ASSERT_TRUE(controller->song());
    world.items.app.server.waiting.clear();
    controller->likeSong();
    ASSERT_EQ(world.items.app.server.waiting.size(), 1u);
    // Destroyed while its like is still waiting. There is nothing to expect after the reply: the
    // callback has to notice that its controller is gone and leave it alone.
    controller.reset();
    world.items.app.server.reply(QByteArray(R"({"msg": "ok", "liked": true})"));
}

TEST(NowPlaying, AGenreChipSearchesThePageAfterClosing) {
    NowPlayingWorld world;
    world.player->source = 5;
    auto* dialog = world.openDialog();
    ASSERT_EQ(dialog->genreChips().size(), 2u);
    // The mark is part of the chip's label alone; the search below gets the plain category name.
    EXPECT_EQ(dialog->genreChips()[1]->text(), QStringLiteral("سنتی #"));
    dialog->genreChips()[1]->click();
    ASSERT_TRUE(world.over.closed());
    EXPECT_EQ(world.searched, std::vector<std::string>{"سنتی"});

    // Without the library's artist dialog the artist is not available yet.
    auto* again = world.openDialog();
    // The world's parts have no openArtist callback, so a notice is shown instead of an artist.
    again->artistButton()->click();
    EXPECT_NE(test::waitShown<DetailsDialog>(), nullptr);
}

TEST(NowPlaying, TheLibrarysSongOpensItsArtistAfterClosingAndItsPlaylistsOverTheDialog) {
    NowPlayingWorld world;
    auto& server = world.items.app.server;
    // Uses the library's real lookup over the fake server, so the request it builds and the way it
    // reads the answer are tested too, unlike with the world's own controller.
    MusicPlayingDialogController library(
        MusicPlayingDialogController::libraryLookup(server, "http://127.0.0.1:9/"), &server,
        "http://127.0.0.1:9/");
    std::vector<std::string> opened;
    NowPlayingParts parts{
        .theme = world.colors,
        .language = world.language,
        .controller = library,
        .guest = false,
        .images = nullptr,
        .search = {},
        .openArtist =
            [&](QWidget*, const Artist& artist) {
                opened.push_back("artist " + std::to_string(artist.id));
            },
        .openSongPlaylists =
            [&](QWidget*, const Song& song) { opened.push_back("playlists of " + song.uuid); }};
    world.player->source = 5;
    world.player->onlineSongId = 102;
    server.waiting.clear();
    auto* dialog = openNowPlaying(&world.over.window, world.player, parts);
    // Watched through a QPointer, since the end of the test is about the route being deleted and
    // not just hidden.
    QPointer<DialogRoute> route = DialogRoute::topmostOver(&world.over.window);
    ASSERT_TRUE(route);
    ASSERT_EQ(server.waiting.size(), 1u);
    // Looks at the first waiting request at the time of the call, so the same helper serves the
    // song request and later the artist request. A key that is absent gives an empty string.
    const auto query = [&](const char* key) {
        for (const auto& [name, value] : server.waiting.front().query)
            if (name == key) return value;
        return std::string();
    };
    EXPECT_EQ(server.waiting.front().endpoint, Urls::getSongs);
    EXPECT_EQ(query("type"), "top");
    EXPECT_EQ(query("id"), "102");
    // The callback is moved out before the list is cleared, which would destroy it, and the list
    // is cleared before the callback runs. Requests that follow from the answer thus start at the
    // front of an empty list.
    auto answer = std::move(server.waiting.front().answer);
    server.waiting.clear();
    answer(QByteArray::fromStdString(
        Json{{"msg", "ok"},
             {"songs",
              {{"data",
                {{{"id", "s102"},
                  {"index", 102},
                  {"title", "Morning"},
                  {"artist_name", "Sima"},
                  {"artist_id", 3},
                  {"file_size", 1000},
                  {"image_size", 10},
                  {"is_liked_by_user", 0},
                  {"path", "morning.mp3"},
                  {"cover", "cover.png"},
                  {"special_cover", ""},
                  {"categories", {{{"id", 1}, {"name", "Pop"}, {"fa_name", "پاپ"}}}}}}}}}}
            .dump()));
    ASSERT_EQ(dialog->genreChips().size(), 1u);
    // The chip shows the category's fa_name and not its name.
    EXPECT_EQ(dialog->genreChips()[0]->text(), QStringLiteral("پاپ #"));
    EXPECT_EQ(dialog->artistButton()->text(), QStringLiteral(" - Sima"));

    dialog->playlistButton()->click();
    // The song has two identifiers: the text "s102", which the playlists are opened with, and the
    // number 102, which the lookup asked for.
    EXPECT_EQ(opened, std::vector<std::string>{"playlists of s102"});
    EXPECT_TRUE(route && route->isVisible()) << "the playlists open over the dialog";

    dialog->artistButton()->click();
    ASSERT_EQ(server.waiting.size(), 1u);
    EXPECT_EQ(server.waiting.front().endpoint, Urls::getArtists);
    // Taken from the artist_id in the song's answer. The dialog stays open with the button
    // disabled until the artist has come.
    EXPECT_EQ(query("id"), "3");
    EXPECT_FALSE(dialog->artistButton()->isEnabled()) << "while the artist loads";
    auto artist = std::move(server.waiting.front().answer);
    server.waiting.clear();
    artist(QByteArray::fromStdString(Json{
        {"msg", "ok"},
        {"content",
         {{"data",
           {{{"id", 3},
             {"name", "Sima"},
             {"fa_name", "سیما"},
             {"cover", "sima.png"},
             {"special_cover", ""},
             {"followed_by_user", nullptr},
             {"likes", "0"},
             {"play_count", "0"}}}}}}}.dump()));
    // The artist opens after the dialog has closed, which takes the event loop, so both this and
    // the route's deletion are waited for.
    ASSERT_TRUE(test::waitUntil([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened.back(), "artist 3");
    EXPECT_TRUE(test::waitUntil([&] { return route.isNull(); }))
        << "the artist's dialog takes the now-playing one's place";
}

// The player's cover lies dimmed behind the dialog: the picture of a pushed song's tags at once,
// an online song's cover once the cache has it; the disc is no background.
TEST(NowPlaying, ThePlayersCoverIsTheDialogsBackground) {
    NowPlayingWorld world;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The picture is encoded in memory, the form in which a song's tags carry it. PNG keeps the
    // red exact, so the checks below can compare with pure red.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");

    MusicPlayingDialog* disc = world.openDialog();
    EXPECT_TRUE(disc->background().isNull());
    disc->close();

    Song pushed("Morning.mp3", FileType::mp3);
    pushed.path = "/music/Morning.mp3";
    pushed.attachedPicture = png;
    world.player->localSong = pushed;
    world.player->coverImage = {PlayerCover::Kind::localSong, {}};
    MusicPlayingDialog* local = world.openDialog();
    // Read without waiting, because the picture came with the song. The pixel is undimmed red, so
    // the dimming is not part of what background() returns.
    EXPECT_EQ(local->background().toImage().pixelColor(0, 0), QColor(Qt::red));
    local->close();

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("cover.png"));
    ASSERT_TRUE(red.save(file));
    // The cache lies in the temporary folder and starts empty, so the cover has to be loaded first
    // and the background comes later, which is why it is waited for below.
    NetworkImageCache cache(folder.filePath(QStringLiteral("cache")));
    NetworkImageIO images(cache);
    world.parts.images = &images;
    world.player->coverImage = {PlayerCover::Kind::online,
                                QUrl::fromLocalFile(file).toString().toStdString()};
    MusicPlayingDialog* online = world.openDialog();
    ASSERT_TRUE(test::waitUntil([online] { return !online->background().isNull(); }));
    EXPECT_EQ(online->background().toImage().pixelColor(0, 0), QColor(Qt::red));
    auto* cover = online->findChild<NetworkImage*>();
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(qobject_cast<QGraphicsOpacityEffect*>(cover->graphicsEffect()), nullptr)
        << "an online song's cover fades towards its edge";
}

TEST(NowPlaying, ThePollAsksEverySecondOnlyWhileThePlayerPlaysAndTheDialogIsOpen) {
    NowPlayingWorld world;
    world.player->source = 1;
    world.player->playing = true;
    auto* dialog = world.openDialog();
    test::ManualClock& clock = world.items.app.clock;
    // The clock moves just by hand, so the limit can be tested exactly: nothing after 999 ms, one
    // poll at 1000.
    clock.advance(999);
    EXPECT_TRUE(world.sent(CommandTypes::COMM_AUDIO_PROGRESS).empty());
    clock.advance(1);
    const std::vector<Json> polls = world.sent(CommandTypes::COMM_AUDIO_PROGRESS);
    ASSERT_EQ(polls.size(), 1u);
    EXPECT_EQ(polls[0]["id"], world.player->id);
    EXPECT_EQ(polls[0]["port"], 2);
    EXPECT_EQ(polls[0]["source"], 1);
    EXPECT_EQ(polls[0]["position"], 1);
    EXPECT_EQ(polls[0]["path"], "");
    // Three more seconds give three polls. The first was already taken out by the check above and
    // is not counted again.
    clock.advance(3000);
    EXPECT_EQ(world.sent(CommandTypes::COMM_AUDIO_PROGRESS).size(), 3u);

    // Changed without a report, so the poll has to look at the player's own state each time it is
    // due.
    world.player->playing = false;
    clock.advance(3000);
    EXPECT_TRUE(world.sent(CommandTypes::COMM_AUDIO_PROGRESS).empty()) << "paused";
    // Playing again, so that the silence after closing comes from the closed dialog and not from
    // the pause.
    world.player->playing = true;

    // What the player reports shows.
    world.player->progress = 640;
    world.reported();
    EXPECT_EQ(dialog->seekSlider()->value(), 640);

    DialogRoute::closeEnclosing(dialog);
    ASSERT_TRUE(world.over.closed());
    // The controller learns of the closing through the event loop, not within the call, so the
    // clock may not move on before it is closed.
    ASSERT_TRUE(test::waitUntil([&] { return !world.controller.isOpen(); }));
    EXPECT_FALSE(world.controller.polling());
    clock.advance(5000);
    EXPECT_TRUE(world.sent(CommandTypes::COMM_AUDIO_PROGRESS).empty()) << "closed";
}

TEST(SyncPlayingItems, ListsThePlayersItCanFollowAndSendsTheSelection) {
    NowPlayingWorld world;
    // Given as C, B to show that the rows follow the building's order, which is B, C.
    world.player->syncSupportItems = {kNowPlayingC, kNowPlayingB};
    auto* now = world.openDialog();
    ASSERT_TRUE(now->syncSettingsButton()->isVisible());
    now->syncSettingsButton()->click();
    auto* sync = test::waitShown<SyncPlayingItemsDialog>();
    ASSERT_NE(sync, nullptr);
    ASSERT_EQ(sync->rows().size(), 2u) << "A itself and the others are not listed";
    EXPECT_EQ(sync->rows()[0].player->id, kNowPlayingB) << "in the building's order";
    EXPECT_EQ(sync->rows()[1].player->id, kNowPlayingC);

    // Ticking appends and unticking removes, so C then B gives the list C, B, and unticking C
    // leaves B. The player's own list changes at once, before OK is pressed.
    sync->rows()[1].tick->click();
    sync->rows()[0].tick->click();
    EXPECT_EQ(world.player->syncedPlayers, (std::vector<std::int64_t>{kNowPlayingC, kNowPlayingB}))
        << "the player's own list";
    sync->rows()[1].tick->click();
    EXPECT_EQ(world.player->syncedPlayers, std::vector<std::int64_t>{kNowPlayingB});

    sync->rows()[0].volume->click();
    auto* sheet = test::waitShown<MusicPlayerVolumeWidget>();
    ASSERT_NE(sheet, nullptr);
    // The volume sheet opened over the sync dialog and has to go before OK is clicked beneath it.
    DialogRoute::closeEnclosing(sheet);

    sync->okButton()->click();
    std::vector<Json> sent = world.sent(CommandTypes::COMM_AUDIO_SYNC);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["port"], 2);
    EXPECT_EQ(sent[0]["sync"], true);
    EXPECT_EQ(sent[0]["syncedPlayers"], Json::array({kNowPlayingB}));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::shownWidget<SyncPlayingItemsDialog>() == nullptr; }));

    // A second dialog on the same player starts from the list the first one left, with B ticked.
    // The click on the first row therefore clears it, and an empty selection is sent with sync
    // false, which ends the synchronised play.
    auto* none = new SyncPlayingItemsDialog(world.player, world.colors, world.language);
    DialogRoute::open(now, none);
    none->rows()[0].tick->click();
    none->okButton()->click();
    sent = world.sent(CommandTypes::COMM_AUDIO_SYNC);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["sync"], false);
    EXPECT_EQ(sent[0]["syncedPlayers"], Json::array());
}

TEST(NowPlaying, Screenshots) {
    NowPlayingWorld world;
    world.player->source = 5;
    world.player->onlineSongId = 77;
    world.player->playing = true;
    world.player->progress = 350;
    world.player->songName = "Morning";
    world.player->syncSupportItems = {kNowPlayingB};
    test::ScreenshotGallery::shootDialog(
        "music-now-playing", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            openNowPlaying(window, world.player, world.parts);
            // Sent after opening, since the dialog's controller has to be attached to the player
            // to take the progress up. The check then finds the bar at 40.
            Q_EMIT world.player->downloadProgressed(77, 40);
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            const bool persian = texts.language() == Language::Persian;
            test::expectHeader(shown, texts, QStringLiteral("A"));
            test::expectShows(shown, persian ? QStringLiteral("تنظیمات پخش همزمان")
                                             : QStringLiteral("Simultaneous play settings"));
            test::expectShows(shown, QStringLiteral("پاپ #"));
            test::expectShows(shown, std::string_view("Morning"));
            test::expectShows(shown, std::string_view("Sima"));
            auto* dialog = qobject_cast<MusicPlayingDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->downloadBar()->value(), 40);
            // The transport buttons keep their left to right order, also where the language turns
            // the rest of the layout around.
            EXPECT_LT(dialog->previousButton()->x(), dialog->nextButton()->x())
                << "previous before next in every language";
            test::expectReadable(shown);
        });
    test::ScreenshotGallery::shootDialog(
        "music-sync-players", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            // Set again for each shot, so that every one starts with both players listed and just
            // C ticked, whatever the shots before left in the shared player.
            world.player->syncSupportItems = {kNowPlayingB, kNowPlayingC};
            world.player->syncedPlayers = {kNowPlayingC};
            DialogRoute::open(
                window, new SyncPlayingItemsDialog(world.player, world.colors, world.language));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            const bool persian = texts.language() == Language::Persian;
            test::expectHeader(shown, texts,
                               persian ? QStringLiteral("تنظیمات پخش همزمان")
                                       : QStringLiteral("Simultaneous play settings"));
            test::expectShows(shown, std::string_view("B"));
            test::expectShows(shown, std::string_view("C"));
            auto* dialog = qobject_cast<SyncPlayingItemsDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(dialog->rows()[0].tick->isChecked());
            EXPECT_TRUE(dialog->rows()[1].tick->isChecked());
            // The tick stands on the side where reading starts, so it changes sides with the
            // language, unlike the transport buttons.
            test::expectLeading(shown, dialog->rows()[0].tick, texts);
            test::expectReadable(shown);
        });
}

} // namespace
} // namespace halvoro
