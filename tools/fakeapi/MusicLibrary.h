#pragma once

#include "core/support/JsonCodec.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro::fakeapi {

// One list request of the music library, as its parameters ask.
struct MusicQuery {
    // "top", "newest", "popular", "mine", "userStyle" or "exclusive".
    std::string type = "top";
    // Contained in a name (either language), whatever the case; "" matches all.
    std::string name;
    bool onlySpecials = false;
    bool onlyNew = false;
    bool onlyFavorites = false;
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> playlistId;
    std::optional<std::int64_t> artistId;
    std::optional<std::int64_t> albumId;
    // The song key whose membership each playlist entry tells; "" for none.
    std::string songUuid;
    std::int64_t page = 1;
    std::int64_t limit = 24;
};

// Who asks: the key of their likes, follows and own playlists, and how their playlists name them.
struct MusicListener {
    std::string key;
    std::int64_t userId = 0;
    std::string userName;
};

// The music service of its own making, the same on every start (a seeded generator): songs with
// Persian and English titles, artists, albums, playlists of the service and of other people,
// genres, featured and new songs. Each listener's likes, follows and own playlists are kept
// apart. The file store serves the covers (drawn on request) and the songs (short tones, encoded
// on request and kept).
class MusicLibrary {
public:
    static constexpr std::size_t kDefaultSongs = 300;
    static constexpr std::size_t kArtists = 40;
    static constexpr std::size_t kAlbums = 60;
    static constexpr std::size_t kPlaylists = 30;
    // How many of the songs added most recently are the "new" ones.
    static constexpr std::size_t kDefaultNewSongs = 40;
    // Where the file store lies on this server: its base URL is this path followed by "/".
    static constexpr std::string_view kFilesPath = "/music";

    explicit MusicLibrary(std::size_t songCount = kDefaultSongs,
                          std::size_t newSongs = kDefaultNewSongs);
    // Makes the library anew with `songCount` songs, the last `newSongs` of them new; what
    // listeners did is forgotten.
    void rebuild(std::size_t songCount, std::size_t newSongs = kDefaultNewSongs);
    std::size_t songCount() const { return songs_.size(); }

    // The page of entries each list asks; an empty page past the end. The sorts and kinds are
    // checked by the routes.
    Json songs(const MusicQuery& query, const MusicListener& listener);
    Json playlists(const MusicQuery& query, const MusicListener& listener);
    Json artists(const MusicQuery& query, const MusicListener& listener);
    Json albums(const MusicQuery& query, const MusicListener& listener);
    bool hasFavorite(const MusicListener& listener) const;

    // Toggles; the new state, none for an unknown (or, for playlists, unseen) record.
    std::optional<bool> toggleLike(const MusicListener& listener, std::int64_t songIndex);
    std::optional<bool> toggleArtistFollow(const MusicListener& listener, std::int64_t artistId);
    std::optional<bool> togglePlaylistFollow(const MusicListener& listener,
                                             std::int64_t playlistId);

    // A new playlist of the listener, or the listener's playlist `id` renamed: its entry; none
    // when `id` is not one of the listener's.
    std::optional<Json> savePlaylist(const MusicListener& listener, const std::string& name,
                                     bool isPublic, std::optional<std::int64_t> id);
    bool deletePlaylist(const MusicListener& listener, std::int64_t playlistId);
    // False for a playlist not the listener's, an unknown song, or nothing to change.
    bool addToPlaylist(const MusicListener& listener, std::int64_t playlistId,
                       std::int64_t songIndex);
    bool removeFromPlaylist(const MusicListener& listener, std::int64_t playlistId,
                            std::int64_t songIndex);

    // A file of the store by its folder and name (percent-decoded); none when there is none.
    std::optional<QByteArray> file(const std::string& folder, const std::string& name);
    static QByteArray contentTypeOf(const std::string& name);

private:
    // What artists and albums both have: names in both languages and their counts.
    struct Named {
        std::int64_t id = 0;
        std::string name;
        std::string faName;
        std::int64_t likes = 0;
        std::int64_t playCount = 0;
    };
    struct Artist : Named {
        bool special = false;
    };
    struct Album : Named {
        std::int64_t artistId = 0;
    };
    struct Song {
        std::int64_t index = 0;
        std::string uuid;
        std::string title;
        std::optional<std::string> faTitle;
        std::int64_t artistId = 0;
        std::int64_t albumId = 0;
        std::optional<std::vector<std::size_t>> categories;
        bool special = false;
        bool isNew = false;
        std::int64_t likes = 0;
        std::int64_t playCount = 0;
        int seconds = 1;
        int toneHz = 440;
    };
    struct Playlist {
        std::int64_t id = 0;
        std::string name;
        // "" for the service's own.
        std::string ownerKey;
        std::int64_t userId = 0;
        std::string userName;
        bool isPublic = true;
        bool hasCover = true;
        bool special = false;
        std::vector<std::int64_t> songs;
        std::int64_t likes = 0;
        std::int64_t playCount = 0;
    };
    // What one listener did.
    struct Listener {
        std::set<std::int64_t> likedSongs;
        std::set<std::int64_t> followedArtists;
        std::set<std::int64_t> followedPlaylists;
    };

    const Song* song(std::int64_t index) const;
    const Artist* artist(std::int64_t id) const;
    Playlist* playlist(std::int64_t id);
    Playlist* ownPlaylist(const MusicListener& listener, std::int64_t id);
    bool sees(const Playlist& list, const MusicListener& listener) const;
    const Listener& listenerOf(const MusicListener& listener) const;
    std::int64_t songLikes(const Song& song) const;

    Json songEntry(const Song& song, const MusicListener& listener) const;
    Json artistEntry(const Artist& artist, const MusicListener& listener) const;
    Json albumEntry(const Album& album) const;
    Json playlistEntry(const Playlist& list, const MusicListener& listener,
                       const std::string& songUuid) const;
    // The file of a song: a tone of its length, encoded once.
    const QByteArray& songFile(const Song& song);
    // The size every song of `seconds` has: the encoder keeps a constant bit rate.
    std::int64_t songFileSize(int seconds) const;

    std::vector<Artist> artists_;
    std::vector<Album> albums_;
    std::vector<Song> songs_;
    std::vector<Playlist> playlists_;
    std::int64_t nextPlaylistId_ = 0;
    std::map<std::string, Listener> listeners_;
    std::map<std::int64_t, QByteArray> songFiles_;
    mutable std::map<int, std::int64_t> songFileSizes_;
    std::map<std::string, QByteArray> covers_;
};

} // namespace halvoro::fakeapi
