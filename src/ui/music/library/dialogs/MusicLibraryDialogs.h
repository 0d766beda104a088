#pragma once

#include "ui/music/library/dialogs/MusicEntryDialog.h"

namespace halvoro {

// An album of the online library and its songs.
class MusicAlbumDialog : public MusicEntryDialog {
    Q_OBJECT
public:
    MusicAlbumDialog(std::shared_ptr<Building> building, const Album& album,
                     const MusicLibraryParts& parts, QWidget* parent = nullptr);
};

// An artist with the follow button, the first page of the artist's albums and the songs.
class MusicArtistDialog : public MusicEntryDialog {
    Q_OBJECT
public:
    MusicArtistDialog(std::shared_ptr<Building> building, const Artist& artist,
                      const MusicLibraryParts& parts, QWidget* parent = nullptr);

    // None before an album came.
    QLabel* albumsHeading() const { return albumsHeading_; }
    const std::vector<Album>& albums() const { return albums_->models; }

protected:
    void firstPageCame() override;

private:
    void showAlbums();

    std::int64_t artistId_;
    std::shared_ptr<PaginateModel<Album, bool>> albums_;
    QLabel* albumsHeading_ = nullptr;
};

// A playlist and its songs; the favourites (id 0) are the user's liked songs and cannot be
// followed. A song held in the user's own playlist can be taken out of it.
class MusicPlaylistDialog : public MusicEntryDialog {
    Q_OBJECT
public:
    MusicPlaylistDialog(std::shared_ptr<Building> building, const Playlist& playlist,
                        const MusicLibraryParts& parts, QWidget* parent = nullptr);

protected:
    void songHeld(const Song& song, QPoint at) override;

private:
    void removeSong(std::int64_t songId);

    Playlist playlist_;
};

// Open the dialogs over `from`'s window.
MusicAlbumDialog* openMusicAlbumDialog(QWidget* from, const std::shared_ptr<Building>& building,
                                       const Album& album, const MusicLibraryParts& parts);
MusicArtistDialog* openMusicArtistDialog(QWidget* from, const std::shared_ptr<Building>& building,
                                         const Artist& artist, const MusicLibraryParts& parts);
MusicPlaylistDialog* openMusicPlaylistDialog(QWidget* from,
                                             const std::shared_ptr<Building>& building,
                                             const Playlist& playlist,
                                             const MusicLibraryParts& parts);

} // namespace halvoro
