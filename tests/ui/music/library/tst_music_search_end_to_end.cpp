// The library's search and playlist dialogs against the local API server over HTTPS: a search
// finds songs, a playlist made with the edit dialog takes a song through the song's playlists
// dialog, keeps it when renamed, and the dialogs and the search tab look right in each language.
#include "LibraryOverFakeApi.h"
#include "core/model/building/Building.h"
#include "testkit/EventLoopWait.h"
#include "ui/music/library/MusicImages.h"
#include "ui/music/library/MusicLibraryParts.h"
#include "ui/music/library/cards/MusicCardParts.h"
#include "ui/music/library/playlists/MusicEditPlaylistDialog.h"
#include "ui/music/library/playlists/MusicSongPlaylistsDialog.h"
#include "ui/music/library/search/MSearchController.h"
#include "ui/music/library/search/MusicSearchTab.h"
#include "ui/toolkit/controls/PagedListView.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoro {
namespace {

// The library over the local API server, signed in as its music listener.
struct MusicSearchWorld {
    // Members initialise in declaration order, and the three below are taken from this one, so it
    // has to stay first. The language member is a reference into it: assigning world.language
    // changes the library's own setting, not a copy.
    test::LibraryOverFakeApi library;
    Language& language = library.language;
    MusicLibraryParts parts = library.parts();
    std::shared_ptr<Building> building = library.building;

    bool signIn() const { return library.signedIn; }
    // Saves a playlist through the edit dialog; whether the service saved it.
    bool savePlaylist(QWidget* window, std::optional<Playlist> playlist, const QString& name) {
        // Empty means the callback has not run yet, which keeps an unanswered save apart from one
        // answered with false.
        std::optional<bool> saved;
        MusicEditPlaylistDialog* dialog = openMusicEditPlaylistDialog(
            window, parts, std::move(playlist), [&saved](bool ok) { saved = ok; });
        // Overwrites whatever the dialog filled in, so for an existing playlist this is the
        // rename. The public switch is left as the dialog opened it.
        dialog->nameField()->setText(name);
        dialog->saveButton()->click();
        // The wait comes first in the condition, so the optional is read only once it holds a
        // value; a wait that times out counts as not saved.
        return test::waitUntil([&] { return saved.has_value(); }) && *saved;
    }
};

// The pictures of the cards `list` holds now.
std::vector<const MusicCardImage*> searchCardImages(const PagedListView* list) {
    // The pointers belong to pictures inside the list's cells and last no longer than those cells,
    // so callers collect them afresh for each check instead of keeping them. A record without a
    // cell, or a picture without an image, is skipped.
    std::vector<const MusicCardImage*> images;
    for (int index = 0; index < list->count(); ++index)
        if (QWidget* cell = list->cellWidget(index))
            for (const MusicCardPicture* picture : cell->findChildren<MusicCardPicture*>())
                if (picture->image()) images.push_back(picture->image());
    return images;
}

// No page on its way (the cards in sight are all made then) and each card's picture settled.
bool searchCoversSettled(const PagedListView* list) {
    // The emptiness check matters because all_of is true for an empty range: without it, a list
    // whose cards are not made yet would count as settled.
    const auto images = searchCardImages(list);
    return !list->loading() && !images.empty() &&
           std::all_of(images.begin(), images.end(),
                       [](const auto* image) { return !image->pixmap().isNull(); });
}

// Finds the first playlist with this exact name. The result points into the dialog's list, so copy
// it before anything that reloads the dialog. The index is written only on a match and keeps its
// old value when null is returned.
const Playlist* searchPlaylistNamed(const MusicSongPlaylistsDialog& dialog, const std::string& name,
                                    std::size_t* index) {
    for (std::size_t at = 0; at < dialog.playlists().size(); ++at)
        if (dialog.playlists()[at].name == name) {
            *index = at;
            return &dialog.playlists()[at];
        }
    return nullptr;
}

// Follows one playlist through four steps: search, create, add the song, rename. The dialog is
// opened afresh after the rename, so the final checks read what the server stored and not what the
// first dialog remembered.
TEST(MusicSearchEndToEnd, ASongFoundJoinsANewPlaylistThatKeepsItWhenRenamed) {
    MusicSearchWorld world;
    ASSERT_TRUE(world.signIn());
    QWidget window;
    window.resize(1000, 800);
    window.show();
    MSearchController controller(world.building, world.parts, 1000);
    MusicSearchTab tab(controller, world.parts, &window);
    tab.search(QStringLiteral("RIVER"));
    ASSERT_TRUE(test::waitUntil([&] { return !controller.isSearching(); }));
    ASSERT_FALSE(controller.songs().records().empty());
    // The query goes out in capitals and the comparison ignores case, so this also shows that the
    // search is not case sensitive. A hit may come from the name, the English name or the artist,
    // hence the three joined together.
    for (const Song& song : controller.songs().records())
        EXPECT_TRUE(QString::fromStdString(song.name + song.enName + song.artist)
                        .contains(QLatin1String("river"), Qt::CaseInsensitive))
            << song.name;
    // A copy, because the song is still needed for both openings of the playlists dialog below.
    const Song song = controller.songs().records().front();

    ASSERT_TRUE(world.savePlaylist(&window, std::nullopt, QStringLiteral("Search trip")));

    MusicSongPlaylistsDialog* dialog = openMusicSongPlaylistsDialog(&window, song, world.parts);
    ASSERT_TRUE(test::waitUntil([&] { return dialog->loaded(); }));
    std::size_t index = 0;
    const Playlist* made = searchPlaylistNamed(*dialog, "Search trip", &index);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->inPlaylist);
    // Copied before the click, since the reload that follows may replace the list that the found
    // pointer refers to. The copy supplies the id for the rename and the comparison at the end.
    const Playlist before = *made;
    dialog->tail(index)->click();
    // Adding the song makes the dialog load its list again. Each poll checks loaded() first and
    // then searches by name anew, because neither the earlier pointer nor the earlier index can be
    // relied on after a reload.
    ASSERT_TRUE(test::waitUntil([&] {
        const Playlist* now =
            dialog->loaded() ? searchPlaylistNamed(*dialog, "Search trip", &index) : nullptr;
        return now && now->inPlaylist;
    }));
    // The index comes from the last successful poll, so this is the button of the same playlist,
    // now offering the opposite action.
    EXPECT_EQ(dialog->tail(index)->objectName(), QStringLiteral("remove"));
    DialogRoute::closeEnclosing(dialog);

    // Passing the existing playlist turns the save into a rename. The copy was taken while
    // inPlaylist was still false, so the true value expected below can only come from the server.
    ASSERT_TRUE(world.savePlaylist(&window, before, QStringLiteral("Renamed trip")));
    dialog = openMusicSongPlaylistsDialog(&window, song, world.parts);
    ASSERT_TRUE(test::waitUntil([&] { return dialog->loaded(); }));
    EXPECT_EQ(searchPlaylistNamed(*dialog, "Search trip", &index), nullptr);
    const Playlist* renamed = searchPlaylistNamed(*dialog, "Renamed trip", &index);
    ASSERT_NE(renamed, nullptr);
    // The same id under the new name shows that the playlist was changed in place; a second
    // playlist created beside it would have another id.
    EXPECT_EQ(renamed->id, before.id);
    EXPECT_TRUE(renamed->inPlaylist);
    DialogRoute::closeEnclosing(dialog);
}

TEST(MusicSearchEndToEnd, PicturesOfEachKindsResultsAndOfBothDialogs) {
    MusicSearchWorld world;
    ASSERT_TRUE(world.signIn());
    const char* const kinds[] = {"songs", "artists", "albums", "playlists"};
    const char* const texts[] = {"river", "a", "night", "mix"};
    // The position indexes both arrays above and the tab's kind buttons, so the arrays need an
    // entry for each kind, in the buttons' order.
    for (int position = 0; position < MSearchController::kKinds; ++position) {
        SCOPED_TRACE(kinds[position]);
        // Declared outside the lambdas because the tab built by the first one still uses this
        // controller when the second one checks the results.
        std::unique_ptr<MSearchController> controller;
        // The results once on screen, so that the covers in sight are in the cache: the pictures
        // are taken of a tab laid out only as it is shot.
        {
            MSearchController shown(world.building, world.parts, 1000);
            MusicSearchTab tab(shown, world.parts);
            tab.resize(1000, 720);
            tab.show();
            tab.search(QString::fromLatin1(texts[position]));
            ASSERT_TRUE(test::waitUntil([&] { return !shown.isSearching(); }));
            // The kind buttons are hidden while a search runs, so the click has to follow the
            // wait. At position 0 the songs are already the current kind and the click asks for
            // nothing.
            tab.kindButton(position)->click();
            ASSERT_TRUE(test::waitUntil([&] { return searchCoversSettled(shown.currentList()); }));
        }
        test::ScreenshotGallery::shoot(
            QStringLiteral("music-search-%1").arg(QLatin1String(kinds[position])), {1000, 720},
            [&](const AppLocalizations& language) -> QWidget* {
                // Set before the controller and the tab are made, so that their texts are built in
                // the language of this picture.
                world.language = language.language();
                controller = std::make_unique<MSearchController>(world.building, world.parts, 1000);
                auto* tab = new MusicSearchTab(*controller, world.parts);
                tab->resize(1000, 720);
                tab->search(QString::fromLatin1(texts[position]));
                EXPECT_TRUE(test::waitUntil([&] { return !controller->isSearching(); }));
                tab->kindButton(position)->click();
                // Choosing another kind starts a request of its own, so the wait for the first
                // search does not cover it.
                EXPECT_TRUE(test::waitUntil([&] { return !controller->isSearching(); }));
                EXPECT_TRUE(test::waitUntil(
                    [&] { return searchCoversSettled(controller->currentList()); }));
                return tab;
            },
            [&](QWidget* shown, const AppLocalizations&) {
                auto* tab = static_cast<MusicSearchTab*>(shown);
                EXPECT_TRUE(tab->kindRow()->isVisible());
                EXPECT_TRUE(tab->showsResults());
                EXPECT_GT(controller->currentList()->count(), 0);
                EXPECT_GT(controller->currentList()->cellWidgetCount(), 0);
                EXPECT_TRUE(tab->kindButton(position)->styleSheet().contains("rgb(48, 94, 168)"));
                // The covers the server drew, fetched off the event loop, none a stand-in.
                const qint64 standIn = musicDefaultCover().cacheKey();
                for (const MusicCardImage* image : searchCardImages(controller->currentList())) {
                    EXPECT_FALSE(image->pixmap().isNull());
                    EXPECT_NE(image->pixmap().cacheKey(), standIn);
                }
            });
    }

    QWidget window;
    window.resize(1000, 720);
    window.show();
    ASSERT_TRUE(world.savePlaylist(&window, std::nullopt, QStringLiteral("Evening")));
    Song song("Morning", FileType::mp3_server);
    SongsQuery query;
    query.name = "a";
    // Stays empty until songs arrive; an answer without songs therefore fails the wait below
    // before front() is reached.
    std::vector<Song> found;
    world.parts.manager().getSongs(query,
                                   [&found](std::vector<Song> songs) { found = std::move(songs); });
    ASSERT_TRUE(test::waitUntil([&] { return !found.empty(); }));
    song = found.front();
    test::ScreenshotGallery::shootDialog(
        QStringLiteral("music-song-playlists"), {1000, 720},
        [&](const AppLocalizations& language, QWidget* shownIn) {
            world.language = language.language();
            MusicSongPlaylistsDialog* dialog =
                openMusicSongPlaylistsDialog(shownIn, song, world.parts);
            EXPECT_TRUE(test::waitUntil([&] { return dialog->loaded(); }));
        },
        [&](QWidget* shown, const AppLocalizations& language) {
            auto* dialog = static_cast<MusicSongPlaylistsDialog*>(shown);
            // Ninety percent of the 1000 by 720 window would be 900 by 648, so the dialog's own
            // maximum of 450 by 500 applies.
            EXPECT_EQ(dialog->size(), QSize(450, 500));
            EXPECT_FALSE(dialog->playlists().empty());
            test::expectShows(shown, std::string("Evening"));
            test::expectShows(shown, QString::fromStdString(song.name));
            (void)language;
        });
    test::ScreenshotGallery::shootDialog(
        QStringLiteral("music-edit-playlist"), {1000, 720},
        [&](const AppLocalizations& language, QWidget* shownIn) {
            world.language = language.language();
            MusicEditPlaylistDialog* dialog =
                openMusicEditPlaylistDialog(shownIn, world.parts, std::nullopt, {});
            // Saving with the name still empty sends nothing and brings up the error text, so the
            // picture includes the message checked below. That is also why an empty callback is
            // enough here.
            dialog->saveButton()->click();
        },
        [&](QWidget* shown, const AppLocalizations& language) {
            auto* dialog = static_cast<MusicEditPlaylistDialog*>(shown);
            EXPECT_EQ(dialog->size(), QSize(450, 250));
            const bool persian = language.language() == Language::Persian;
            test::expectShows(shown, persian ? QStringLiteral("ذخیره پلی لیست")
                                             : QStringLiteral("Save playlist"));
            test::expectShows(shown, persian ? QStringLiteral("نام پلی لیست را وارد کنید")
                                             : QStringLiteral("Enter the playlist name"));
        });
}

} // namespace
} // namespace halvoro
