/*
 * Runs one search over four kinds of record and keeps a list view for each in a stacked widget.
 * The constructor makes the lists through makeList(), which joins a card builder with the manager
 * call that fetches a page. newSearch() starts a new generation and resets the four lists, but the
 * page loader asks the service for the current kind alone. The reply reaches searchEnded(), which
 * ignores older generations, updates the flags and emits changed(). sortChanged() switches the
 * kind and searches again.
 */
#include "ui/music/library/search/MSearchController.h"

#include "core/model/building/Building.h"
#include "ui/music/library/MusicImages.h"
#include "ui/music/library/MusicLibraryParts.h"
#include "ui/music/library/cards/MusicCardWidgets.h"
#include "ui/music/library/search/MusicModelCheckBox.h"

#include <QStackedWidget>

#include <type_traits>

namespace halvoro {

// The building must not be null, since tapping a song dereferences it. The screen width is fixed
// here, and both cells and cards are measured from it.
MSearchController::MSearchController(std::shared_ptr<Building> building,
                                     const MusicLibraryParts& parts, int screenWidth,
                                     QObject* parent)
    : QObject(parent), building_(std::move(building)), parts_(parts), texts_(parts.language),
      screenWidth_(screenWidth), results_(new QStackedWidget) {
    // Bound to the member and not to the parameter: the card builders run long after this
    // constructor has returned, when the caller's parts may be gone.
    const MusicLibraryParts& p = parts_;
    const int tile = musicFirstCardWidth(screenWidth);
    // A tile: its square picture over up to three lines of title and the subtitle.
    songs_ = makeList<Song>(
        Kind::songs, QSize(tile + 16, tile + 96),
        [this, &p](const Song& song, int) -> QWidget* {
            // The tap passes an id, which is looked up among the loaded songs, so a record that is
            // no longer there plays nothing. The long press keeps its own copy of the song
            // instead.
            return new MusicFirstCardWidget({.id = song.id,
                                             .image = songImage(song, p.images),
                                             .title = QString::fromStdString(song.name),
                                             .subTitle = QString::fromStdString(song.artist),
                                             .circleImage = false,
                                             .shimmer = false,
                                             .onPressed =
                                                 [this](std::int64_t id) {
                                                     // The list to play is every song loaded so
                                                     // far, in the order shown.
                                                     if (const Song* tapped = songs_->find(id))
                                                         playOnBuildingPlayer(*building_, *tapped,
                                                                              songs_->records());
                                                 },
                                             .onLongPress =
                                                 [this, song] {
                                                     if (parts_.openSongPlaylists)
                                                         parts_.openSongPlaylists(from(), song);
                                                 }},
                                            screenWidth_, p.theme);
        },
        [](const MusicManager& manager, const std::string& name, const auto& pages, auto done) {
            manager.getSongs<bool>(SongsQuery{.sort = MusicSortType::newest, .name = name}, pages,
                                   LibraryList<Song>::recordOnly, std::move(done));
        });
    // One cell size for artists and albums, as both are drawn by pillCard(). The extra 16 and 12
    // leave room around the card.
    const QSize pill(musicThirdCardWidth(screenWidth) + 16, MusicThirdCardWidget::kHeight + 12);
    artists_ = makeList<Artist>(
        Kind::artists, pill,
        [this](const Artist& artist, int) {
            // As with songs, the tapped artist is found by id at the time of the tap, and the
            // opener is called if there is one.
            return pillCard(artist, artist.faName, [this](std::int64_t id) {
                const Artist* tapped = artists_->find(id);
                if (tapped && parts_.openArtist) parts_.openArtist(from(), building_, *tapped);
            });
        },
        [](const MusicManager& manager, const std::string& name, const auto& pages, auto done) {
            manager.getArtists<bool>(
                ArtistsQuery{.sort = MusicSortType::top, .id = 0, .name = name}, pages,
                LibraryList<Artist>::recordOnly, std::move(done));
        });
    albums_ = makeList<Album>(
        Kind::albums, pill,
        [this](const Album& album, int) {
            return pillCard(album, album.faName, [this](std::int64_t id) {
                const Album* tapped = albums_->find(id);
                if (tapped && parts_.openAlbum) parts_.openAlbum(from(), building_, *tapped);
            });
        },
        [](const MusicManager& manager, const std::string& name, const auto& pages, auto done) {
            // No artist is set, so the albums are looked for by name.
            manager.getAlbums<bool>(AlbumsQuery{.artistId = std::nullopt, .name = name}, pages,
                                    LibraryList<Album>::recordOnly, std::move(done));
        });
    // The 320 and 80 here must match cardWidth and cardHeight below, because the cell is worked
    // out from them: 80 + 12 makes it 92 high.
    playlists_ = makeList<Playlist>(
        Kind::playlists, QSize(musicSecondCardWidth(screenWidth, 320) + 16, 80 + 12),
        [this, &p](const Playlist& playlist, int) -> QWidget* {
            return new MusicSecondCardWidget({.id = playlist.id,
                                              .image = recordImage(playlist, p.images),
                                              .title = QString::fromStdString(playlist.name),
                                              .cardHeight = 80,
                                              .cardWidth = 320,
                                              .fontSize = std::nullopt,
                                              .onLongPress = {},
                                              .onPressed =
                                                  [this](std::int64_t id) {
                                                      const Playlist* tapped = playlists_->find(id);
                                                      if (tapped && parts_.openPlaylist)
                                                          parts_.openPlaylist(from(), building_,
                                                                              *tapped);
                                                  },
                                              .shimmer = false,
                                              .subTitle = QString::fromStdString(playlist.userName),
                                              .tail = nullptr},
                                             screenWidth_, p.theme);
        },
        [](const MusicManager& manager, const std::string& name, const auto& pages, auto done) {
            manager.getPlayLists<bool>(PlaylistsQuery{.sort = MusicSortType::top, .name = name},
                                       pages, LibraryList<Playlist>::recordOnly, std::move(done));
        });
}

// This body runs before the members are destroyed, so the views and their cards go while the lists
// handed to those cards still exist.
MSearchController::~MSearchController() {
    delete results_;
}

// Makes the list for one kind and adds its view to the stack. `build` draws a record's card, and
// `ask` sends the request for a page. Every list gets the same check box, generation and
// empty-text handling from here.
template <typename T, typename Ask>
std::unique_ptr<LibraryList<T>>
MSearchController::makeList(Kind kind, QSize cell, typename LibraryList<T>::CardBuilder build,
                            Ask ask) {
    auto list = std::make_unique<LibraryList<T>>(
        texts_, cell,
        [this, build = std::move(build)](const T& record, int index) -> QWidget* {
            // listOf<T>() dereferences the member that this call's result is yet to be assigned
            // to. That works because cards are built later; one built inside makeList() would meet
            // a null pointer.
            auto* box = new MusicModelCheckBox<T>(record, listOf<T>(), build(record, index));
            // It redraws with the search.
            connect(this, &MSearchController::changed, box, qOverload<>(&QWidget::update));
            return box;
        },
        [this, kind, ask](const std::shared_ptr<typename LibraryList<T>::Model>& pages,
                          MusicManager::Done<T> done) {
            // Another kind is emptied by a new search but asked only once it is chosen.
            if (kind != kind_) return;
            // Remembered with the request, so that its reply can be told from the replies of later
            // searches.
            const int generation = generation_;
            // An empty text is answered on the spot without a request. noMore is set before done()
            // so that the list is already marked complete when it takes the empty page.
            if (text_.isEmpty()) {
                pages->noMore = true;
                done({});
                searchEnded(generation);
                return;
            }
            ask(parts_.manager(), text_.toStdString(), pages,
                [alive = QPointer<MSearchController>(this), generation,
                 done = std::move(done)](std::vector<T> records) {
                    // The records are handed over before the search is ended, so whoever hears
                    // changed() finds them in the list. This step does not need the controller,
                    // unlike the next one.
                    done(std::move(records));
                    // The search may have closed while the page was on its way.
                    if (alive) alive->searchEnded(generation);
                });
        },
        results_);
    // The index gives the view its place in the stack, but newSearch() brings a view to the front
    // by its pointer.
    results_->insertWidget(int(kind), list->view());
    return list;
}

// The type is matched at compile time, and whatever is not a song, artist or album falls through
// to the playlists.
template <typename T> const LibraryList<T>& MSearchController::listOf() const {
    if constexpr (std::is_same_v<T, Song>)
        return *songs_;
    else if constexpr (std::is_same_v<T, Artist>)
        return *artists_;
    else if constexpr (std::is_same_v<T, Album>)
        return *albums_;
    else
        return *playlists_;
}

void MSearchController::searchEnded(int generation) {
    // If search 3 is still under way when search 4 starts, the reply to 3 stops here and 4 goes
    // on. Further pages of a finished search stop here too, because searching_ is already false,
    // so changed() is emitted once for each search that ends.
    if (generation != generation_ || !searching_) return;
    searching_ = false;
    searched_ = true;
    changingKind_ = false;
    Q_EMIT changed();
}

PagedListView* MSearchController::currentList() const {
    switch (kind_) {
    case Kind::songs:
        return songs_->view();
    case Kind::artists:
        return artists_->view();
    case Kind::albums:
        return albums_->view();
    case Kind::playlists:
        return playlists_->view();
    }
    // Reached if kind_ holds none of the values above.
    return songs_->view();
}

// The flags and the generation are set before any list is reset, because a reset may bring an
// answer at once, and searchEnded() drops it unless searching_ is already true.
void MSearchController::newSearch() {
    ++generation_;
    searching_ = true;
    searched_ = false;
    // Done before changed() is emitted, so listeners see the view of the chosen kind in front.
    results_->setCurrentWidget(currentList());
    Q_EMIT changed();
    // The current kind last: its answer may come at once and end the search.
    const auto resetUnlessCurrent = [this](Kind kind, auto& list) {
        // For these kinds the page loader returns without asking, so the reset empties them and
        // leaves it at that.
        if (kind != kind_) list->reset();
    };
    resetUnlessCurrent(Kind::songs, songs_);
    resetUnlessCurrent(Kind::artists, artists_);
    resetUnlessCurrent(Kind::albums, albums_);
    resetUnlessCurrent(Kind::playlists, playlists_);
    // Resetting this list is what sends the request, or ends the search directly when the text is
    // empty.
    switch (kind_) {
    case Kind::songs:
        return songs_->reset();
    case Kind::artists:
        return artists_->reset();
    case Kind::albums:
        return albums_->reset();
    case Kind::playlists:
        return playlists_->reset();
    }
}

void MSearchController::sortChanged(int position) {
    // A position outside the kinds is ignored before it is used as one, and choosing the current
    // kind again does not repeat the search.
    if (position < 0 || position >= kKinds || Kind(position) == kind_) return;
    kind_ = Kind(position);
    // Set before newSearch(), which emits changed() while the switch is still going on.
    // searchEnded() clears it.
    changingKind_ = true;
    newSearch();
}

// Shared by artists and albums. The record comes as their common MusicModel, so the caller passes
// faName from its own type for the subtitle.
QWidget* MSearchController::pillCard(const MusicModel& record, const std::string& faName,
                                     std::function<void(std::int64_t id)> open) const {
    return new MusicThirdCardWidget({.id = record.id,
                                     .image = recordImage(record, parts_.images),
                                     .title = QString::fromStdString(record.name),
                                     .subTitle = QString::fromStdString(faName),
                                     .onPressed = std::move(open)},
                                    screenWidth_, parts_.theme);
}

// The widget handed to the openers as the place they are called from.
QWidget* MSearchController::from() const {
    return results_;
}

} // namespace halvoro
