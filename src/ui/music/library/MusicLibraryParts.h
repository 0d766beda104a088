#pragma once

#include "core/model/music/Album.h"
#include "core/model/music/Artist.h"
#include "core/model/music/Playlist.h"
#include "core/model/music/Song.h"
#include "core/services/music/MusicManager.h"
#include "core/support/l10n/Language.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace halvoro {

class Auth;
class Building;
class MusicPlayer;

class NetworkImageCache;
class ServerGateway;
struct ThemeColors;

// What every screen of the online library takes of the window. The dialogs open one another
// through the openers, which the window points at the library's own dialogs.
struct MusicLibraryParts {
    ServerGateway& server;
    // Where the service's song files and pictures lie (the `musicFilesBaseUrl` setting).
    std::string musicFilesBaseUrl;
    NetworkImageCache& images;
    // The signed-in user: own playlists are theirs, and a guest cannot follow.
    const Auth& auth;
    const ThemeColors& theme;
    const Language& language;

    std::function<void(QWidget* from, const std::shared_ptr<Building>&, const Artist&)>
        openArtist{};
    std::function<void(QWidget* from, const std::shared_ptr<Building>&, const Album&)> openAlbum{};
    std::function<void(QWidget* from, const std::shared_ptr<Building>&, const Playlist&)>
        openPlaylist{};
    // The user's playlists, each saying whether it holds `song`, to add it or take it out.
    std::function<void(QWidget* from, const Song& song)> openSongPlaylists{};
    // The now-playing dialog of a player, from the play bar under a library dialog.
    std::function<void(QWidget* from, const std::shared_ptr<MusicPlayer>& player)> openNowPlaying{};

    // The client, made for each use: it keeps no state.
    MusicManager manager() const { return MusicManager(server, musicFilesBaseUrl); }
    // The signed-in user's id; 0 when no one is signed in.
    std::int64_t userId() const;
    bool guest() const;
};

// Plays `song` of `list` on the building's current player; nothing without one.
void playOnBuildingPlayer(const Building& building, const Song& song,
                          const std::vector<Song>& list);

} // namespace halvoro
