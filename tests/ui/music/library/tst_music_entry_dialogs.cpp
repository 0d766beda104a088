// The album, artist and playlist dialogs: what each asks the service, the play bar that follows
// the player's reports, a tap that plays with every loaded song, following one request at a
// time, and a held song's playlists or removal.
#include "../../items/ItemDialogWorld.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/support/Urls.h"
#include "testkit/EventLoopWait.h"
#include "ui/music/library/cards/MusicCardWidgets.h"
#include "ui/music/library/cards/MusicFollowingButtonWidget.h"
#include "ui/music/library/dialogs/MusicLibraryDialogs.h"
#include "ui/music/playbar/MusicPlayBarWidget.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using EntryQuery = ServerGateway::Query;

// Builds one page of songs numbered from firstIndex: a count of 24 from 25 gives "Song 25" to
// "Song 48". A count of 0 is still an "ok" reply, with an empty array, and so differs from a
// failed request.
QByteArray entrySongsReply(int count, std::int64_t firstIndex = 1) {
    Json data = Json::array();
    for (int n = 0; n < count; ++n)
        data.push_back(Json{{"id", "u" + std::to_string(firstIndex + n)},
                            {"index", firstIndex + n},
                            {"title", "Song " + std::to_string(firstIndex + n)},
                            {"artist_name", "Sima"},
                            {"artist_id", 5},
                            {"file_size", 10},
                            {"image_size", 1},
                            {"is_liked_by_user", 0},
                            {"path", "s.mp3"},
                            {"cover", ""},
                            {"special_cover", ""}});
    return QByteArray::fromStdString(Json{{"msg", "ok"}, {"songs", {{"data", data}}}}.dump());
}

// Ids run from 70, so the second album of a reply is 71.
QByteArray entryAlbumsReply(int count) {
    Json data = Json::array();
    for (int n = 0; n < count; ++n)
        data.push_back(Json{{"id", 70 + n},
                            {"name", "Album " + std::to_string(n)},
                            {"fa_name", "آلبوم"},
                            {"artist_name", "Sima"},
                            {"artist_id", 5},
                            {"likes", "1"},
                            {"play_count", "1"},
                            {"cover", ""}});
    return QByteArray::fromStdString(Json{{"msg", "ok"}, {"content", {{"data", data}}}}.dump());
}

std::string entryParam(const EntryQuery& query, const std::string& key) {
    for (const auto& [name, value] : query)
        if (name == key) return value;
    return "<none>";
}

struct EntryWorld : test::ItemDialogWorld {
    // The members below are already initialised when this body runs. The song name is cleared so
    // that a test starts with no song on the player, and the two openers record what they are
    // given, so a test can check which song or album was passed without another dialog opening.
    EntryWorld() {
        building->musicPlayer = player;
        player->songName.clear();
        parts.openSongPlaylists = [this](QWidget*, const Song& song) {
            heldSongs.push_back(song.name);
        };
        parts.openAlbum = [this](QWidget*, const std::shared_ptr<Building>&, const Album& album) {
            openedAlbums.push_back(album.id);
        };
    }

    std::shared_ptr<MusicPlayer> player = items.item<MusicPlayer>(ItemTypes::musicPlayer);
    std::shared_ptr<Building> building = items.user().buildings.at(0);
    // The order of these members matters: the folder must exist before the cache that takes its
    // path, and the cache before the parts that are given it.
    QTemporaryDir cacheFolder;
    NetworkImageCache images{cacheFolder.path()};
    std::vector<std::string> heldSongs;
    std::vector<std::int64_t> openedAlbums;
    MusicLibraryParts parts{
        items.app.server, "https://files.example/", images, items.app.auth(), colors, language};

    FakeServerGateway& server() { return items.app.server; }
    template <typename Dialog> Dialog* show(Dialog* dialog) { return open(dialog); }
    MusicArtistDialog* showArtist(std::int64_t id) {
        Artist artist;
        artist.id = id;
        return show(new MusicArtistDialog(building, artist, parts));
    }
    // Answers the oldest request, which must go to `endpoint`.
    EntryQuery answer(Urls endpoint, std::optional<QByteArray> body) {
        // An expectation doesn't stop the function, and gtest's fatal assertions can't be used in
        // one that returns a value. The early return therefore keeps front() from being called on
        // an empty queue.
        EXPECT_FALSE(server().waiting.empty());
        if (server().waiting.empty()) return {};
        EXPECT_EQ(server().waiting.front().endpoint, endpoint);
        // Copied before the reply, which takes the request off the queue. A body of nullopt
        // answers it as a failure.
        EntryQuery query = server().waiting.front().query;
        server().reply(std::move(body));
        return query;
    }
};

// Keeps the button down until `held` reports that the hold has taken effect, and only then
// releases it. A release straight after the press would be a tap, which plays the song instead.
void entryHold(QWidget& card, const std::function<bool()>& held) {
    QTest::mousePress(&card, Qt::LeftButton, {}, card.rect().center());
    EXPECT_TRUE(test::waitUntil(held));
    QTest::mouseRelease(&card, Qt::LeftButton, {}, card.rect().center());
}

// The dialog's list, once it shows laid out after the first answers (hidden, it kept a widget's
// first size, a strip 30 high).
PagedListView* entryShownSongs(MusicEntryDialog& dialog) {
    // Being loaded isn't enough for tests that scroll or click: they need cards at their final
    // places, so this also waits for a viewport more than 100 high.
    PagedListView* view = dialog.songs().view();
    EXPECT_TRUE(test::waitUntil(
        [&] { return dialog.loaded() && view->isVisible() && view->viewport()->height() > 100; }));
    return view;
}

// Until the songs' first answer has come (and an artist's albums after it), whatever it held,
// the dialog shows a progress indicator in its middle and nothing else.
TEST(MusicEntryDialogs, OnlyACentredProgressShowsUntilTheFirstAnswersCome) {
    const struct {
        const char* name;
        bool artist;
        std::optional<QByteArray> songs;
    } cases[] = {
        {"an album's page", false, entrySongsReply(2)},
        {"an album's failed page", false, std::nullopt},
        {"an artist's empty page, then the albums", true, entrySongsReply(0)},
    };
    // A new world for each case, so no request or player state carries over. The failed page runs
    // through the same checks as the good one, since loaded() means that the answers have come,
    // not that they succeeded.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryWorld world;
        MusicEntryDialog* dialog =
            c.artist ? static_cast<MusicEntryDialog*>(world.showArtist(5))
                     : world.show(new MusicAlbumDialog(world.building, Album{}, world.parts));
        QWidget* indicator = dialog->loadingIndicator();
        // The position is read in the content's coordinates and waited for, as the layout may not
        // have settled yet. The 12 is the sum of both offsets: 5 across and 7 down still passes, 7
        // and 7 doesn't.
        ASSERT_TRUE(test::waitUntil([&] {
            const QPoint middle = indicator->mapTo(dialog->content(), indicator->rect().center());
            return indicator->isVisible() &&
                   (middle - dialog->content()->rect().center()).manhattanLength() <= 12;
        }));
        EXPECT_FALSE(dialog->songs().view()->isVisible());
        EXPECT_FALSE(dialog->songsHeading()->isVisible());
        EXPECT_FALSE(dialog->loaded());
        world.answer(Urls::getSongs, c.songs);
        // An artist needs two answers in this order. The songs alone, even an empty page, must
        // leave the indicator in place until the albums' answer arrives.
        if (c.artist) {
            EXPECT_FALSE(dialog->loaded()) << "the albums are still awaited";
            EXPECT_TRUE(indicator->isVisible());
            world.answer(Urls::getAlbums, entryAlbumsReply(1));
        }
        EXPECT_TRUE(dialog->loaded());
        EXPECT_FALSE(indicator->isVisible());
        EXPECT_TRUE(dialog->songs().view()->isVisible());
        EXPECT_TRUE(dialog->songsHeading()->isVisible());
    }
}

TEST(MusicEntryDialogs, AnEmptyFirstPageShowsTheHeadingAloneAndAsksNoMore) {
    EntryWorld world;
    Album album;
    album.id = 40;
    auto* dialog = world.show(new MusicAlbumDialog(world.building, album, world.parts));
    const EntryQuery asked = world.answer(Urls::getSongs, entrySongsReply(0));
    EXPECT_EQ(entryParam(asked, "album_id"), "40");
    EXPECT_EQ(entryParam(asked, "type"), "newest");
    EXPECT_TRUE(dialog->songsHeading()->isVisible());
    EXPECT_EQ(dialog->songsHeading()->text(), "Songs");
    EXPECT_EQ(dialog->songs().view()->count(), 0);
    // Reaching the end of a list is what asks for its next page, so this would bring out a second
    // request if the empty page had not ended the list.
    dialog->songs().view()->verticalScrollBar()->setValue(
        dialog->songs().view()->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_TRUE(world.server().waiting.empty());
}

TEST(MusicEntryDialogs, AnArtistShowsAnAlbumsHeadingOnlyWithAlbums) {
    const struct {
        const char* name;
        std::optional<QByteArray> albums;
        bool heading;
    } cases[] = {
        {"two albums", entryAlbumsReply(2), true},
        {"none", entryAlbumsReply(0), false},
        {"failed", std::nullopt, false},
    };
    // A failed albums request must look the same as an artist without albums: no heading, and the
    // three songs still there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryWorld world;
        auto* dialog = world.showArtist(5);
        // The albums are asked once the songs have come.
        EXPECT_EQ(world.server().waiting.size(), 1u);
        EXPECT_EQ(entryParam(world.answer(Urls::getSongs, entrySongsReply(3)), "artist_id"), "5");
        EXPECT_EQ(entryParam(world.answer(Urls::getAlbums, c.albums), "artist_id"), "5");
        entryShownSongs(*dialog);
        EXPECT_EQ(dialog->albumsHeading() != nullptr, c.heading);
        EXPECT_EQ(dialog->songs().records().size(), 3u);
        // The click needs a laid-out card, hence the wait for the second one to be visible. It
        // stands for album 71, as the reply's ids begin at 70.
        if (c.heading) {
            EXPECT_EQ(dialog->albumsHeading()->text(), "Albums");
            const auto cards = dialog->findChildren<MusicThirdCardWidget*>();
            ASSERT_EQ(cards.size(), 2);
            ASSERT_TRUE(test::waitUntil([&] { return cards.at(1)->isVisible(); }));
            QTest::mouseClick(cards.at(1), Qt::LeftButton, {}, cards.at(1)->rect().center());
            EXPECT_EQ(world.openedAlbums, std::vector<std::int64_t>{71});
        }
    }
}

TEST(MusicEntryDialogs, APlayersReportShowsItsSongInThePlayBar) {
    EntryWorld world;
    auto* dialog = world.show(new MusicAlbumDialog(world.building, Album{}, world.parts));
    EXPECT_FALSE(dialog->playBar()->isVisible());
    // The new name is set first and the report sent after it, because the bar follows the report.
    // An empty name in a later report hides the bar again.
    world.player->songName = "Morning";
    Q_EMIT world.player->playingInfoReported();
    EXPECT_TRUE(dialog->playBar()->isVisible());
    world.player->songName.clear();
    Q_EMIT world.player->playingInfoReported();
    EXPECT_FALSE(dialog->playBar()->isVisible());
    // A closed dialog hears no more reports, nor the answer to its request.
    QPointer<MusicAlbumDialog> closed = dialog;
    // The dialog is deleted some time after the close, so the test waits for the guarded pointer
    // to become null. The songs request made on opening is still unanswered, and the report and
    // the reply that follow must both reach nothing. There is no expectation for them: touching
    // the deleted dialog would be the failure.
    DialogRoute::closeEnclosing(dialog);
    ASSERT_TRUE(test::waitUntil([&] { return closed.isNull(); }));
    Q_EMIT world.player->playingInfoReported();
    world.answer(Urls::getSongs, entrySongsReply(2));
}

TEST(MusicEntryDialogs, TappingTheThirdOf48PlaysItWithAll48) {
    EntryWorld world;
    auto* dialog = world.show(new MusicAlbumDialog(world.building, Album{}, world.parts));
    // The first page holds songs 1 to 24. Scrolling to the end asks for page 2, answered with 25
    // to 48, which makes the 48 loaded songs.
    world.answer(Urls::getSongs, entrySongsReply(24, 1));
    auto* view = entryShownSongs(*dialog);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    ASSERT_TRUE(test::waitUntil([&] { return !world.server().waiting.empty(); }));
    EXPECT_EQ(entryParam(world.answer(Urls::getSongs, entrySongsReply(24, 25)), "page"), "2");
    ASSERT_EQ(dialog->songs().records().size(), 48u);
    // Back to the top, as the third card may have no widget while it is out of sight. Its widget
    // is looked up again after the scroll for the same reason.
    view->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(test::waitUntil([&] { return view->cellWidget(2) != nullptr; }));
    // Drops whatever was sent before the tap, so the single play command counted below is the
    // tap's own.
    world.items.app.sent.clear();
    QWidget* third = view->cellWidget(2);
    QTest::mouseClick(third, Qt::LeftButton, {}, third->rect().center());
    const auto plays = world.items.app.sent.of(CommandTypes::COMM_AUDIO_PLAY);
    ASSERT_EQ(plays.size(), 1u);
    // The third song, with the window of the 48 around it.
    EXPECT_EQ(plays.at(0).json.at("id"), 3);
    EXPECT_EQ(plays.at(0).json.at("length"), 48);
    EXPECT_EQ(plays.at(0).json.at("listArray").front(), 1);
}

TEST(MusicEntryDialogs, FollowSendsOneRequestAtATimeAndTakesOnlyTrue) {
    const struct {
        const char* name;
        std::string reply;
        bool following;
    } cases[] = {
        {"ok true", R"({"msg":"ok","following":true})", true},
        {"ok 1", R"({"msg":"ok","following":1})", false},
        {"other msg", R"({"msg":"error","following":true})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryWorld world;
        auto* dialog = world.showArtist(5);
        world.answer(Urls::getSongs, entrySongsReply(0));
        world.answer(Urls::getAlbums, entryAlbumsReply(0));
        // The second tap comes while the first request is unanswered and must not add another, so
        // exactly one is waiting afterwards.
        for (int tap = 0; tap < 2; ++tap) {
            auto* button = dialog->followButton();
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        }
        ASSERT_EQ(world.server().waiting.size(), 1u);
        EXPECT_EQ(
            entryParam(world.answer(Urls::artistFollowChanged, QByteArray::fromStdString(c.reply)),
                       "id"),
            "5");
        // Both parts of the reply count: "msg" must be "ok" and "following" the boolean true. The
        // number 1 leaves the artist not followed, and so does true beside another message.
        EXPECT_EQ(dialog->following(), c.following);
        EXPECT_FALSE(dialog->followButton()->findChildren<QLabel*>().isEmpty());
    }
}

// A held song: the favourites and another's playlist open the song's playlists; the user's own
// playlist offers "Delete", which removes the song and then asks page 1 again.
TEST(MusicEntryDialogs, AHeldSongOpensItsPlaylistsOrTakesItOutOfAnOwnPlaylist) {
    const struct {
        const char* name;
        std::int64_t id;
        bool own;
    } cases[] = {{"favourites", 0, false}, {"another's", 30, false}, {"own", 31, true}};
    // An id of 0 stands for the favourites, which are asked with only_favorites set to 1 and no
    // playlist_id, and which have no follow button. Any other id is sent as playlist_id. The
    // playlist is the user's own when its userId matches the signed-in user's id.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryWorld world;
        Playlist playlist;
        playlist.id = c.id;
        playlist.userId = c.own ? world.items.app.auth().user->id : 999;
        auto* dialog = world.show(new MusicPlaylistDialog(world.building, playlist, world.parts));
        const EntryQuery asked = world.answer(Urls::getSongs, entrySongsReply(3));
        // The three fit: the end in sight asks page 2, which ends the list.
        entryShownSongs(*dialog);
        // The answer to page 2 has to be given here. Left waiting, it would be at the front of the
        // queue when the removal is answered later.
        ASSERT_TRUE(test::waitUntil([&] { return !world.server().waiting.empty(); }));
        world.answer(Urls::getSongs, entrySongsReply(0));
        // The list's end settles its scroll bar, and with it where the cards sit.
        test::runPending();
        EXPECT_EQ(entryParam(asked, "only_favorites"), c.id == 0 ? "1" : "0");
        EXPECT_EQ(entryParam(asked, "playlist_id"), c.id == 0 ? "<none>" : std::to_string(c.id));
        EXPECT_EQ(dialog->followButton() != nullptr, c.id != 0);
        QWidget* second = dialog->songs().view()->cellWidget(1);
        ASSERT_NE(second, nullptr);
        if (!c.own) {
            // Songs are numbered from 1 and cells from 0, so cell 1 holds "Song 2".
            entryHold(*second, [&] { return !world.heldSongs.empty(); });
            EXPECT_EQ(world.heldSongs, std::vector<std::string>{"Song 2"});
            continue;
        }
        QMenu* menu = nullptr;
        // The menu is searched for on each check, because it doesn't exist until the hold takes
        // effect.
        entryHold(*second, [&] {
            menu = dialog->findChild<QMenu*>();
            return menu && menu->isVisible();
        });
        ASSERT_NE(menu, nullptr);
        // QRect's right edge is its last pixel, not the one after it: from 100 with a width of 50
        // it is 149. That is why a point of (1, 0) is added before comparing.
        const QPoint pressed = second->mapToGlobal(second->rect().center());
        // Laid out right to left, the menu ends at the pressed point.
        EXPECT_EQ(menu->geometry().topRight() + QPoint(1, 0), pressed);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().at(0)->text(), "Delete");
        // The red playlist-remove symbol, not the general delete one.
        EXPECT_EQ(menu->actions().at(0)->icon().pixmap(24).toImage(),
                  symbolIcon(Symbol::PlaylistRemove, kRed, 24).pixmap(24).toImage());
        menu->actions().at(0)->trigger();
        // The progress indicator alone while the song goes.
        EXPECT_FALSE(dialog->loaded());
        EXPECT_TRUE(dialog->loadingIndicator()->isVisible());
        EXPECT_FALSE(dialog->songs().view()->isVisible());
        // The answer to the removal ends the progress state at once, before the songs are asked
        // again.
        const EntryQuery removal = world.answer(Urls::removeFromPlaylist, R"({"msg":"ok"})");
        EXPECT_TRUE(dialog->loaded());
        EXPECT_EQ(entryParam(removal, "playlist_id"), "31");
        EXPECT_EQ(entryParam(removal, "song_id"), "2");
        EXPECT_TRUE(world.heldSongs.empty());
        // Just one request follows the removal, for page 1. Its two songs replace the three shown
        // before; added to them they would make five.
        ASSERT_EQ(world.server().waiting.size(), 1u);
        EXPECT_EQ(entryParam(world.answer(Urls::getSongs, entrySongsReply(2)), "page"), "1");
        EXPECT_EQ(dialog->songs().records().size(), 2u);
    }
}

// Each dialog as the user sees it: the entry's banner, its follow button where it has one, the
// headings and the songs, and the play bar of a player that has a song.
TEST(MusicEntryDialogs, Screenshots) {
    EntryWorld world;
    world.player->songName = "Morning";
    Album album;
    album.id = 40;
    album.name = "Spring";
    Artist artist;
    artist.id = 5;
    artist.name = "Sima";
    artist.faName = "سیما";
    Playlist playlist;
    playlist.id = 30;
    playlist.name = "Road trip";
    // `albums` tells whether a second answer is needed after the songs, and `follow` whether the
    // dialog has a follow button. The openers capture the world by reference, so they use the
    // language set just before each shot.
    const struct {
        const char* name;
        std::function<QWidget*(QWidget* window)> open;
        bool albums;
        bool follow;
    } cases[] = {
        {"music-album-dialog",
         [&](QWidget* window) {
             return openMusicAlbumDialog(window, world.building, album, world.parts);
         },
         false, false},
        {"music-artist-dialog",
         [&](QWidget* window) {
             return openMusicArtistDialog(window, world.building, artist, world.parts);
         },
         true, true},
        {"music-playlist-dialog",
         [&](QWidget* window) {
             return openMusicPlaylistDialog(window, world.building, playlist, world.parts);
         },
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList shots = test::ScreenshotGallery::shootDialog(
            c.name, {1280, 800},
            [&](const AppLocalizations& texts, QWidget* window) {
                // Set before opening, so that the dialog is built in the language of this shot.
                world.language = texts.language();
                c.open(window);
                // Answered in the order the dialog asks: the albums request doesn't exist until
                // the songs have come.
                world.answer(Urls::getSongs, entrySongsReply(6));
                if (c.albums) world.answer(Urls::getAlbums, entryAlbumsReply(2));
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                auto* dialog = qobject_cast<MusicEntryDialog*>(shown);
                // A fatal assertion returns from this lambda alone, so the other shots and cases
                // still run.
                ASSERT_NE(dialog, nullptr);
                // The header carries the player's name, not that of the album, artist or playlist.
                EXPECT_EQ(dialog->header()->title()->text(), "musicPlayer item");
                EXPECT_TRUE(dialog->playBar()->isVisible());
                EXPECT_EQ(dialog->followButton() != nullptr, c.follow);
                EXPECT_EQ(dialog->findChildren<MusicThirdCardWidget*>().size(), c.albums ? 2 : 0);
                EXPECT_EQ(dialog->songs().view()->cellWidgetCount(), 6);
                // The banner spans the list, the first of the row cards.
                const auto rows = dialog->findChildren<MusicSecondCardWidget*>();
                ASSERT_FALSE(rows.isEmpty());
                EXPECT_EQ(rows.at(0)->width(), dialog->songs().view()->viewport()->width());
                // Each heading in the language: Arabic has its own words, not the English ones.
                const Language language = texts.language();
                EXPECT_EQ(dialog->songsHeading()->text(),
                          textIn(language, "آهنگ‌ها", "Songs", "الأغاني"));
                // The cast gives null for the album and playlist dialogs, which have no albums
                // heading to check.
                if (auto* artistDialog = qobject_cast<MusicArtistDialog*>(dialog)) {
                    ASSERT_NE(artistDialog->albumsHeading(), nullptr);
                    EXPECT_EQ(artistDialog->albumsHeading()->text(),
                              textIn(language, "آلبوم‌ها", "Albums", "الألبومات"));
                }
            });
        EXPECT_EQ(shots.size(), 3);
    }
}

} // namespace
} // namespace halvoro
