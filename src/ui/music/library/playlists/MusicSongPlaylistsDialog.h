#pragma once

#include "core/model/music/Playlist.h"
#include "core/model/music/Song.h"
#include "ui/music/library/MusicLibraryParts.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <vector>

class QScrollArea;
class QToolButton;

namespace halvoro {

class CircularProgress;

// The user's own playlists, each saying whether it holds the song: its tail button takes the song
// out (red) or puts it in (green), and the list is asked again once the service has answered, so
// it shows the membership the service now reports.
class MusicSongPlaylistsDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    MusicSongPlaylistsDialog(const MusicLibraryParts& parts, Song song, int screenWidth);

    // min(90 % of the width, 450) by min(90 % of the height, 500), in either orientation.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    bool loaded() const { return loaded_; }
    const std::vector<Playlist>& playlists() const { return playlists_; }
    // The add or remove button of the playlist at `index` of playlists().
    QToolButton* tail(std::size_t index) const { return tails_.at(index); }

Q_SIGNALS:
    // The playlists were (re)drawn from a fresh answer.
    void playlistsShown();

private:
    void getMyPlayLists();
    QToolButton* configTail(const Playlist& playlist);
    void showPlaylists();

    // A copy: the window hands each dialog its parts anew, so the caller's may not outlive it.
    const MusicLibraryParts parts_;
    Song song_;
    int screenWidth_;
    bool loaded_ = false;
    std::vector<Playlist> playlists_;
    std::vector<QToolButton*> tails_;
    CircularProgress* progress_;
    QScrollArea* scroll_;
};

// Opens the dialog for `song` over `from`'s window.
MusicSongPlaylistsDialog* openMusicSongPlaylistsDialog(QWidget* from, const Song& song,
                                                       const MusicLibraryParts& parts);

} // namespace halvoro
