/*
 * Gives the shared entry dialog its three kinds by choosing the song query, the banner and the
 * follow request. An album's dialog needs nothing more, while an artist's waits for a second
 * request: the first songs trigger one for the albums, and its answer shows both. A playlist's
 * dialog adds removal, which empties the list, holds the fetch of page 1, sends the change and
 * releases the fetch on its answer. Follow requests capture the id by value, so they don't depend
 * on the record passed to the constructor.
 */
#include "ui/music/library/dialogs/MusicLibraryDialogs.h"

#include "ui/music/library/MusicImages.h"
#include "ui/music/library/cards/MusicCardWidgets.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace halvoro {
namespace {

// Works for the three dialogs because their constructors take the same arguments in the same
// order, with the parent left at null; DialogRoute gets the dialog to open from `from`.
template <typename Dialog, typename Record>
Dialog* openMusicEntry(QWidget* from, const std::shared_ptr<Building>& building,
                       const Record& record, const MusicLibraryParts& parts) {
    auto* dialog = new Dialog(building, record, parts);
    DialogRoute::open(from, dialog);
    return dialog;
}

} // namespace

MusicAlbumDialog::MusicAlbumDialog(std::shared_ptr<Building> building, const Album& album,
                                   const MusicLibraryParts& parts, QWidget* parent)
    : MusicEntryDialog(
          std::move(building), parts, {.sort = MusicSortType::newest, .albumId = album.id},
          {.cover = recordImage(album, parts.images), .title = QString::fromStdString(album.name)},
          parent) {}

MusicArtistDialog::MusicArtistDialog(std::shared_ptr<Building> building, const Artist& artist,
                                     const MusicLibraryParts& parts, QWidget* parent)
    : MusicEntryDialog(std::move(building), parts,
                       {.sort = MusicSortType::newest, .artistId = artist.id},
                       {.cover = recordImage(artist, parts.images),
                        .title = QString::fromStdString(artist.name),
                        .subTitle = QString::fromStdString(artist.faName)},
                       parent),
      artistId_(artist.id), albums_(std::make_shared<PaginateModel<Album, bool>>()) {
    const std::int64_t id = artist.id;
    addFollowButton(artist.following, [id](const MusicManager& manager, auto done) {
        manager.artistFollowChanged(id, std::move(done));
    });
}

// Replaces the base's immediate setLoaded(true), so the spinner stays until the albums are
// answered too.
void MusicArtistDialog::firstPageCame() {
    // The first page only: an artist's albums are few.
    QPointer<MusicArtistDialog> self = this;
    parts().manager().getAlbums(AlbumsQuery{.artistId = artistId_}, albums_,
                                MusicManager::Builder<Album, bool>(&LibraryList<Album>::recordOnly),
                                [self](const std::vector<Album>&) {
                                    if (!self) return;
                                    // The albums go in first, so the list appears with its header
                                    // complete; with no albums it is shown all the same.
                                    self->showAlbums();
                                    self->setLoaded(true);
                                });
}

// Reads the shared model that was handed to the request, not the callback's argument. It adds to
// sections() without clearing them, so a second call would add a second grid.
void MusicArtistDialog::showAlbums() {
    if (albums_->models.empty()) return;
    albumsHeading_ = musicEntryHeading(
        textIn(parts().language, "آلبوم‌ها", "Albums", "الألبومات"), parts().theme);
    sections()->addWidget(albumsHeading_);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 0, 8, 0);
    constexpr int kColumns = 2;
    int index = 0;
    for (const Album& album : albums_->models) {
        // The card width is worked out for a fixed 800, 2 columns of 400, whatever the window's
        // size.
        auto* card = new MusicThirdCardWidget({.id = album.id,
                                               .image = recordImage(album, parts().images),
                                               .title = QString::fromStdString(album.name),
                                               .subTitle = QString::fromStdString(album.faName),
                                               .onPressed =
                                                   [this](std::int64_t albumId) {
                                                       // Finds the album again by the pressed card's id, as
                                                       // the callback carries no record.
                                                       for (const Album& shown : albums_->models)
                                                           if (shown.id == albumId) {
                                                               if (parts().openAlbum)
                                                                   parts().openAlbum(
                                                                       this, building(), shown);
                                                               return;
                                                           }
                                                   }},
                                              musicThirdCardWidth(kColumns * 400), parts().theme);
        // Fills row by row: index 3 gives row 1, column 1.
        grid->addWidget(card, index / kColumns, index % kColumns);
        ++index;
    }
    sections()->addLayout(grid);
}

// Id 0 selects by onlyFavorites and sets no playlistId; other ids select by playlistId. playlist_
// keeps a copy for the later ownership check and the removal.
MusicPlaylistDialog::MusicPlaylistDialog(std::shared_ptr<Building> building,
                                         const Playlist& playlist, const MusicLibraryParts& parts,
                                         QWidget* parent)
    : MusicEntryDialog(std::move(building), parts,
                       playlist.id == 0
                           ? SongsQuery{.sort = MusicSortType::newest, .onlyFavorites = true}
                           : SongsQuery{.sort = MusicSortType::newest, .playlistId = playlist.id},
                       {.cover = recordImage(playlist, parts.images),
                        .title = QString::fromStdString(playlist.name)},
                       parent),
      playlist_(playlist) {
    // Favourites stop here, so followButton() stays null for them.
    if (playlist.id == 0) return;
    const std::int64_t id = playlist.id;
    addFollowButton(playlist.following, [id](const MusicManager& manager, auto done) {
        manager.playlistFollowChanged(id, std::move(done));
    });
}

// Checking userId() for 0 matters: otherwise a playlist whose userId is 0 would count as own when
// the user's id is 0 as well.
void MusicPlaylistDialog::songHeld(const Song& song, QPoint at) {
    const bool own =
        playlist_.id != 0 && parts().userId() != 0 && playlist_.userId == parts().userId();
    if (!own) {
        MusicEntryDialog::songHeld(song, at);
        return;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setLayoutDirection(Qt::RightToLeft);
    QAction* remove = menu->addAction(symbolIcon(Symbol::PlaylistRemove, kRed, 24),
                                      textIn(parts().language, "حذف", "Delete", "حذف"));
    // popup() returns at once, so the action may fire when `song` is no longer valid; the id is
    // copied for it.
    const std::int64_t songId = song.id;
    connect(remove, &QAction::triggered, this, [this, songId] { removeSong(songId); });
    menu->popup(at);
}

void MusicPlaylistDialog::removeSong(std::int64_t songId) {
    // The song is in the list shown: the request takes it out.
    playlist_.inPlaylist = true;
    // Held, so that page 1 is asked after the removal is answered; asked now, it could still
    // contain the song.
    reloadSongs(true);
    QPointer<MusicPlaylistDialog> self = this;
    // Whatever the outcome, the list shows what the service now holds, filling as its first
    // page comes.
    parts().manager().addRemoveFromPlaylist(playlist_, songId, [self](bool) {
        if (!self) return;
        // The release sends the waiting request; setLoaded(true) then shows the list without
        // waiting for page 1, and firstPageCame() repeats that when it comes.
        self->releaseSongs();
        self->setLoaded(true);
    });
}

MusicAlbumDialog* openMusicAlbumDialog(QWidget* from, const std::shared_ptr<Building>& building,
                                       const Album& album, const MusicLibraryParts& parts) {
    return openMusicEntry<MusicAlbumDialog>(from, building, album, parts);
}

MusicArtistDialog* openMusicArtistDialog(QWidget* from, const std::shared_ptr<Building>& building,
                                         const Artist& artist, const MusicLibraryParts& parts) {
    return openMusicEntry<MusicArtistDialog>(from, building, artist, parts);
}

MusicPlaylistDialog* openMusicPlaylistDialog(QWidget* from,
                                             const std::shared_ptr<Building>& building,
                                             const Playlist& playlist,
                                             const MusicLibraryParts& parts) {
    return openMusicEntry<MusicPlaylistDialog>(from, building, playlist, parts);
}

} // namespace halvoro
