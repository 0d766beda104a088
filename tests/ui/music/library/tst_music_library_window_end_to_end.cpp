// The online library in the application's window, against the local API server over HTTPS and
// the simulated audio board on loopback UDP, through the buttons a listener presses: the home
// fills, a search finds a song, a playlist made from the Playlists tab takes the song through the
// song's playlists dialog and is renamed from the tab, the song tapped plays on the board's player
// and shows in the play bar, and a playlist dialog's play bar opens now playing.
#include "app/AppWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/services/music/MusicManager.h"
#include "core/services/session/AppRoutes.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/SimulatedBoardWorld.h"
#include "testkit/StoreTestFolder.h"
#include "ui/building/BuildingActionBar.h"
#include "ui/building/BuildingPage.h"
#include "ui/music/library/MusicImages.h"
#include "ui/music/library/cards/MusicCardParts.h"
#include "ui/music/library/dialogs/MusicLibraryDialogs.h"
#include "ui/music/library/home/MusicServerView.h"
#include "ui/music/library/home/ServerHomeTab.h"
#include "ui/music/library/playlists/MusicEditPlaylistDialog.h"
#include "ui/music/library/playlists/MusicSongPlaylistsDialog.h"
#include "ui/music/library/search/MusicModelCheckBox.h"
#include "ui/music/library/search/MusicSearchTab.h"
#include "ui/music/library/tabs/ServerLibraryTabs.h"
#include "ui/music/nowplaying/MusicPlayingDialog.h"
#include "ui/music/page/MusicPlayerPage.h"
#include "ui/music/playbar/MusicPlayBarWidget.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/Carousel.h"
#include "ui/toolkit/controls/PagedListView.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/DialogOver.h"
#include "ui/uikit/ScreenshotGallery.h"
#include "ui/uikit/ShownAppWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace halvoro {
namespace {

// Whether any label inside `widget` reads `text`.
bool windowShows(const QWidget* widget, const QString& text) {
    for (const QLabel* label : widget->findChildren<QLabel*>())
        if (label->text() == text) return true;
    return false;
}

// The page's tab button of `position` (home, songs, artists, playlists, search), clicked.
void windowTab(MusicPlayerPage& page, int position) {
    ASSERT_EQ(page.tabButtons().size(), 5);
    page.tabButtons().at(position)->click();
}

template <typename Tab> Tab* windowShownTab(QWidget& window) {
    Tab* tab = nullptr;
    EXPECT_TRUE(test::waitUntil([&] {
        tab = window.findChild<Tab*>();
        return tab && tab->isVisible();
    }));
    return tab;
}

// Every card picture in sight has its cover, or the stand-in of one that could not be had.
bool windowCoversCame(const QWidget& body) {
    const auto pictures = body.findChildren<MusicCardPicture*>();
    return std::all_of(pictures.begin(), pictures.end(), [](const MusicCardPicture* picture) {
        return !picture->isVisible() || !picture->pixmap().isNull();
    });
}

// The card of the playlist named `name` in the tab's list, once it shows.
QWidget* windowPlaylistCard(ServerPlaylistsTab& tab, const QString& name) {
    QWidget* card = nullptr;
    EXPECT_TRUE(test::waitUntil([&] {
        for (int at = 0; at < tab.view()->count(); ++at)
            if (QWidget* cell = tab.view()->cellWidget(at); cell && windowShows(cell, name)) {
                card = cell;
                return true;
            }
        return false;
    })) << name.toStdString();
    return card;
}

// Saves the edit dialog open over `window` under `name`.
void windowSavePlaylist(QWidget& window, const QString& name) {
    auto* edit = test::waitForDialogWidget<MusicEditPlaylistDialog>(&window);
    ASSERT_TRUE(edit);
    edit->nameField()->clear();
    QTest::keyClicks(edit->nameField(), name);
    edit->saveButton()->click();
}

// A building on the simulated board whose account is a listener's signed in to the API server,
// its music player in the online library's mode.
struct WindowLibraryWorld {
    test::FakeApi api;
    test::StoreTestFolder folder;
    test::TestApp listener{test::againstFakeApi(api, folder.keyFolder())};
    test::SimulatedBoardWorld board;
    std::shared_ptr<MusicPlayer> player;

    void start() {
        listener.app.store().init(folder.storeFolder());
        ASSERT_TRUE(test::signInThroughFakeApi(listener, api, "09120000003"));
        board.clientOptions = test::againstFakeApi(api, folder.keyFolder());
        // The covers and songs of the server's own file store, as the demo sets it.
        board.clientOptions.settings.musicFilesBaseUrl =
            QStringLiteral("https://localhost:%1/music/").arg(api.port());
        ASSERT_NO_FATAL_FAILURE(
            board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
        board.app().store().init(folder.storeFolder());
        board.app().auth().user->mobile = listener.app.auth().user->mobile;
        board.app().auth().user->token = listener.app.auth().user->token;
        board.app().auth().user->id = listener.app.auth().user->id;
        board.app().language() = Language::English;
        player = board.world->item<MusicPlayer>(ItemTypes::musicPlayer);
        ASSERT_TRUE(player);
        player->usingStorage = UsingStorage::server;
    }
    // The music page, opened from the building page's action bar; null (with a failure) when it
    // does not show.
    MusicPlayerPage* openMusicPage(AppWindow& window) {
        board.app().routes().replaceAll("/building");
        EXPECT_TRUE(
            test::waitUntil([&] { return window.navigator().currentRoute() == "/building"; }));
        auto* building = window.findChild<BuildingPage*>();
        auto* bar = building ? qobject_cast<BuildingActionBar*>(building->actionBar()) : nullptr;
        EXPECT_TRUE(bar);
        if (!bar) return nullptr;
        QTest::mouseClick(bar->button(ActionBarButton::Music), Qt::LeftButton);
        return windowShownTab<MusicPlayerPage>(window);
    }
};

// The five tabs of the online library as the window shows them, filled from the API server.
TEST(MusicLibraryWindowEndToEnd, PicturesOfTheFiveTabs) {
    WindowLibraryWorld world;
    ASSERT_NO_FATAL_FAILURE(world.start());
    ThemeManager theme(world.board.app().store());
    LocaleController locale(world.board.app().store(), world.board.app().language());
    const char* const names[] = {"home", "songs", "artists", "playlists", "search"};
    for (int position = 0; position < 5; ++position) {
        SCOPED_TRACE(names[position]);
        test::ScreenshotGallery::shoot(
            QStringLiteral("music-window-%1").arg(QLatin1String(names[position])), {1300, 900},
            [&](const AppLocalizations& texts) -> QWidget* {
                world.board.app().language() = texts.language();
                auto window = std::make_unique<AppWindow>(world.board.app(), theme, locale);
                window->resize(1300, 900);
                window->show();
                MusicPlayerPage* page = world.openMusicPage(*window);
                if (!page) return window.release();
                page->tabButtons().at(position)->click();
                if (position == 4) {
                    auto* search = windowShownTab<MusicSearchTab>(*window);
                    if (!search) return window.release();
                    QTest::keyClicks(search->field(), QStringLiteral("river"));
                    QTest::keyClick(search->field(), Qt::Key_Return);
                }
                // The tab filled.
                EXPECT_TRUE(test::waitUntil([&] {
                    QWidget* body = page->body();
                    const auto lists = body->findChildren<PagedListView*>();
                    // The home's stand-ins take no tap; its songs do.
                    const auto homeSongs =
                        page->findChild<ServerHomeTab*>()->cards(ServerHomeTab::Section::newSongs);
                    const bool filled =
                        position == 0
                            ? !homeSongs.isEmpty() && homeSongs.front()->pressable()
                            : std::any_of(lists.begin(), lists.end(), [](auto* list) {
                                  return list->isVisible() && list->count() > 0 && !list->loading();
                              });
                    return filled && windowCoversCame(*body);
                }));
                return window.release();
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                auto* page = shown->findChild<MusicPlayerPage*>();
                ASSERT_TRUE(page);
                const Language language = texts.language();
                // The server's own drawn covers, not the library's stand-in.
                const auto pictures = page->body()->findChildren<MusicCardPicture*>();
                const qint64 standIn = musicDefaultCover().cacheKey();
                EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](auto* picture) {
                    return picture->isVisible() && picture->pixmap().cacheKey() != standIn;
                }));
                test::expectMirrored(page, texts);
                // Each tab's own heading or buttons, in the language.
                switch (position) {
                case 0:
                    test::expectShows(
                        page, textIn(language, "آهنگ های جدید", "New Songs", "أغاني جديدة"));
                    break;
                case 1: {
                    auto* tab = shown->findChild<ServerMusicsTab*>();
                    ASSERT_TRUE(tab);
                    test::expectShows(tab, textIn(language, "آهنگ ها", "Songs", "الأغاني"));
                    EXPECT_EQ(tab->sortButton()->text(),
                              musicSortTitle(MusicSortType::newest, language));
                    EXPECT_GT(tab->view()->cellWidgetCount(), 0);
                    EXPECT_GT(tab->carousel()->slideCount(), 0);
                    break;
                }
                case 2: {
                    auto* tab = shown->findChild<ServerArtistsTab*>();
                    ASSERT_TRUE(tab);
                    test::expectShows(tab, textIn(language, "هنرمندان", "Artists", "الفنانون"));
                    EXPECT_GT(tab->view()->cellWidgetCount(), 0);
                    break;
                }
                case 3: {
                    auto* tab = shown->findChild<ServerPlaylistsTab*>();
                    ASSERT_TRUE(tab);
                    EXPECT_EQ(tab->bestButton()->text(),
                              musicSortTitle(MusicSortType::top, language));
                    EXPECT_TRUE(tab->bestButton()->isChecked());
                    test::expectBefore(tab->bestButton(), tab->mineButton(), texts);
                    EXPECT_GT(tab->view()->cellWidgetCount(), 0);
                    break;
                }
                case 4: {
                    auto* tab = shown->findChild<MusicSearchTab*>();
                    ASSERT_TRUE(tab);
                    EXPECT_TRUE(tab->kindRow()->isVisible());
                    EXPECT_TRUE(tab->showsResults());
                    EXPECT_EQ(tab->field()->text(), QStringLiteral("river"));
                    test::expectBefore(tab->kindButton(0), tab->kindButton(3), texts);
                    break;
                }
                default:
                    break;
                }
            });
    }
}

TEST(MusicLibraryWindowEndToEnd, ASongFoundJoinsANewPlaylistAndPlaysOnTheBoardsPlayer) {
    WindowLibraryWorld world;
    ASSERT_NO_FATAL_FAILURE(world.start());
    test::SimulatedBoardWorld& board = world.board;
    const std::shared_ptr<MusicPlayer>& player = world.player;

    test::ShownAppWindow shown(board.app(), {1300, 900});
    AppWindow& window = shown.window;
    auto* page = world.openMusicPage(window);
    ASSERT_TRUE(page);

    // The home fills.
    ASSERT_NO_FATAL_FAILURE(windowTab(*page, 0));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* server = window.findChild<MusicServerView*>();
        const auto cards = server && server->isVisible()
                               ? server->home()->cards(ServerHomeTab::Section::newSongs)
                               : QList<MusicCardButton*>{};
        return !cards.isEmpty() && cards.front()->pressable();
    }));

    // A search finds the song the service lists first for the text.
    ASSERT_NO_FATAL_FAILURE(windowTab(*page, 4));
    auto* search = windowShownTab<MusicSearchTab>(window);
    ASSERT_TRUE(search);
    QTest::keyClicks(search->field(), QStringLiteral("river"));
    QTest::keyClick(search->field(), Qt::Key_Return);
    std::vector<Song> found;
    const MusicManager manager(board.app().server(),
                               board.app().settings().musicFilesBaseUrl.toStdString());
    manager.getSongs(SongsQuery{.sort = MusicSortType::newest, .name = "river"},
                     [&found](std::vector<Song> songs) { found = std::move(songs); });
    ASSERT_TRUE(test::waitUntil([&] { return !found.empty(); }));
    const Song song = found.front();
    const QString songName = QString::fromStdString(song.name);
    QWidget* songCard = nullptr;
    const auto findSongCard = [&] {
        songCard = nullptr;
        EXPECT_TRUE(test::waitUntil([&] {
            for (auto* list : search->findChildren<PagedListView*>())
                if (const auto* box = qobject_cast<MusicModelCheckBoxBase*>(list->cellWidget(0));
                    box && list->isVisible() && windowShows(box->child(), songName))
                    songCard = box->child();
            return songCard != nullptr;
        }));
    };
    findSongCard();
    ASSERT_TRUE(songCard);

    // The Playlists tab's Add makes a playlist of the listener's own.
    ASSERT_NO_FATAL_FAILURE(windowTab(*page, 3));
    auto* playlists = windowShownTab<ServerPlaylistsTab>(window);
    ASSERT_TRUE(playlists);
    playlists->mineButton()->click();
    // Add waits while the tab loads.
    ASSERT_TRUE(test::waitUntil([&] { return playlists->addButton()->isEnabled(); }));
    playlists->addButton()->click();
    ASSERT_NO_FATAL_FAILURE(windowSavePlaylist(window, QStringLiteral("Window trip")));
    ASSERT_TRUE(windowPlaylistCard(*playlists, QStringLiteral("Window trip")));

    // Held, the song found opens its playlists; the new one takes it.
    ASSERT_NO_FATAL_FAILURE(windowTab(*page, 4));
    findSongCard();
    ASSERT_TRUE(songCard);
    QTest::mousePress(songCard, Qt::LeftButton, {}, songCard->rect().center());
    auto* songPlaylists = test::waitForDialogWidget<MusicSongPlaylistsDialog>(&window);
    QTest::mouseRelease(songCard, Qt::LeftButton, {}, songCard->rect().center());
    ASSERT_TRUE(songPlaylists);
    const auto tripIndex = [&](const std::string& name) -> std::optional<std::size_t> {
        if (!songPlaylists->loaded()) return std::nullopt;
        for (std::size_t at = 0; at < songPlaylists->playlists().size(); ++at)
            if (songPlaylists->playlists()[at].name == name) return at;
        return std::nullopt;
    };
    ASSERT_TRUE(test::waitUntil([&] { return tripIndex("Window trip").has_value(); }));
    EXPECT_FALSE(songPlaylists->playlists()[*tripIndex("Window trip")].inPlaylist);
    songPlaylists->tail(*tripIndex("Window trip"))->click();
    ASSERT_TRUE(test::waitUntil([&] {
        const auto at = tripIndex("Window trip");
        return at && songPlaylists->playlists()[*at].inPlaylist;
    }));
    DialogRoute::closeEnclosing(songPlaylists);

    // Renamed from the tab's edit, the playlist keeps the song.
    ASSERT_NO_FATAL_FAILURE(windowTab(*page, 3));
    playlists = windowShownTab<ServerPlaylistsTab>(window);
    ASSERT_TRUE(playlists);
    QWidget* tripCard = windowPlaylistCard(*playlists, QStringLiteral("Window trip"));
    ASSERT_TRUE(tripCard);
    auto* edit = tripCard->findChild<QToolButton*>(QStringLiteral("editPlaylist"));
    ASSERT_TRUE(edit);
    edit->click();
    ASSERT_NO_FATAL_FAILURE(windowSavePlaylist(window, QStringLiteral("Renamed trip")));
    tripCard = windowPlaylistCard(*playlists, QStringLiteral("Renamed trip"));
    ASSERT_TRUE(tripCard);

    // Tapped, the song plays on the board's player, which reports it to the play bar.
    ASSERT_NO_FATAL_FAILURE(windowTab(*page, 4));
    findSongCard();
    ASSERT_TRUE(songCard);
    const int playsBefore = board.simulator->received(CommandTypes::COMM_AUDIO_PLAY);
    QTest::mouseClick(songCard, Qt::LeftButton, {}, songCard->rect().center());
    ASSERT_TRUE(test::waitUntil(
        [&] { return board.simulator->received(CommandTypes::COMM_AUDIO_PLAY) > playsBefore; }));
    EXPECT_EQ(board.simulator->music().state(player->on)["onlineSongId"], song.id);
    ASSERT_TRUE(test::waitUntil([&] {
        return page->playBar() && page->playBar()->isVisible() &&
               page->playBar()->nameLabel()->text() == songName;
    }));

    // The renamed playlist's dialog holds the song; its play bar opens now playing.
    ASSERT_NO_FATAL_FAILURE(windowTab(*page, 3));
    playlists = windowShownTab<ServerPlaylistsTab>(window);
    ASSERT_TRUE(playlists);
    tripCard = windowPlaylistCard(*playlists, QStringLiteral("Renamed trip"));
    ASSERT_TRUE(tripCard);
    QTest::mouseClick(tripCard, Qt::LeftButton, {}, QPoint(20, tripCard->height() / 2));
    auto* tripDialog = test::waitForDialogWidget<MusicPlaylistDialog>(&window);
    ASSERT_TRUE(tripDialog);
    ASSERT_TRUE(test::waitUntil([&] {
        const auto& songs = tripDialog->songs().records();
        return songs.size() == 1 && songs.front().id == song.id;
    }));
    ASSERT_TRUE(test::waitUntil([&] {
        return tripDialog->playBar() && tripDialog->playBar()->isVisible() &&
               tripDialog->playBar()->nameLabel()->text() == songName;
    }));
    tripDialog->playBar()->songButton()->click();
    ASSERT_TRUE(test::waitUntil([&] {
        auto* nowPlaying = window.findChild<MusicPlayingDialog*>();
        return nowPlaying && nowPlaying->isVisible();
    }));
}

} // namespace
} // namespace halvoro
