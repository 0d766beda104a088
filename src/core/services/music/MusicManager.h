#pragma once

#include "core/model/music/Album.h"
#include "core/model/music/Artist.h"
#include "core/model/music/Playlist.h"
#include "core/model/music/Song.h"
#include "core/protocol/audio/COMM_AUDIO_PLAY.h"
#include "core/support/PaginateModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvoro {

class MusicPlayer;
class ServerGateway;

// What getSongs asks for; unset ids are not sent.
struct SongsQuery {
    MusicSortType sort = MusicSortType::top;
    std::optional<std::int64_t> albumId{};
    std::optional<std::int64_t> artistId{};
    // One song by its number.
    std::optional<std::int64_t> id{};
    std::optional<std::int64_t> playlistId{};
    // The search text; "" searches nothing.
    std::string name{};
    bool onlyFavorites = false;
    bool onlyNewMusics = false;
    bool onlySpecials = false;
};

struct PlaylistsQuery {
    MusicSortType sort = MusicSortType::top;
    int limitation = 24;
    std::string name{};
    // The song (its `uuid`) whose membership each playlist reports; "" for none.
    std::string songId{};
    bool onlySpecials = false;
    // Puts the user's favourites first when the service says there are any, named
    // `favoritesName` (the language's "My Favorites").
    bool withFavorites = false;
    std::string favoritesName{};
};

struct ArtistsQuery {
    MusicSortType sort = MusicSortType::top;
    // One artist by its number; 0 asks for all.
    std::optional<std::int64_t> id{};
    int limitation = 24;
    std::string name{};
    bool onlySpecials = false;
};

struct AlbumsQuery {
    std::optional<std::int64_t> artistId{};
    std::string name{};
};

// How one list request ended.
template <typename T> struct MusicListReply {
    enum class Outcome {
        // The service answered "ok": `records` are the entries that read.
        ok,
        // It answered something else: the list has no more pages.
        refused,
        // No answer, or one that does not read: the same page may be asked again.
        failed,
    };
    Outcome outcome = Outcome::failed;
    std::vector<T> records{};
};

// The online music library's client, and the one way to start a song on a player. It keeps no
// state: make one for each use. A list request with a page model asks for the model's next page
// and fills the model when the answer comes (the model is held weakly: a model gone by then is
// left alone); without one it asks for a single list.
class MusicManager {
public:
    template <typename T> using Done = std::function<void(std::vector<T> records)>;
    template <typename T, typename View> using Pages = std::shared_ptr<PaginateModel<T, View>>;
    template <typename T, typename View> using Builder = std::function<View(const T&)>;
    using Result = std::function<void(bool succeeded)>;
    static constexpr int kPageSize = 24;

    // `filesBaseUrl`: where the service's song files and images lie (the `musicFilesBaseUrl`
    // setting).
    MusicManager(ServerGateway& server, std::string filesBaseUrl)
        : server_(server), filesBaseUrl_(std::move(filesBaseUrl)) {}

    // Each list request completes with the records read (none when the request failed). With a
    // page model already at its end it completes at once with none and sends nothing. With a
    // page model the page is appended and `eachModel` builds each record's view, in order; a
    // refused request ends the model's pages; a failed one leaves the model as it was.
    template <typename View>
    void getSongs(const SongsQuery& query, const Pages<Song, View>& pages,
                  Builder<Song, View> eachModel, Done<Song> done = {}) const;
    void getSongs(const SongsQuery& query, Done<Song> done) const;

    template <typename View>
    void getPlayLists(const PlaylistsQuery& query, const Pages<Playlist, View>& pages,
                      Builder<Playlist, View> eachModel, Done<Playlist> done = {}) const;
    void getPlayLists(const PlaylistsQuery& query, Done<Playlist> done) const;

    template <typename View>
    void getArtists(const ArtistsQuery& query, const Pages<Artist, View>& pages,
                    Builder<Artist, View> eachModel, Done<Artist> done = {}) const;

    template <typename View>
    void getAlbums(const AlbumsQuery& query, const Pages<Album, View>& pages,
                   Builder<Album, View> eachModel, Done<Album> done = {}) const;

    // The artist of an online song: its cached one, else the service's artist of its
    // `artistId`, kept in `cachedArtist`. `done` gets none when the service names no artist.
    // The song must outlive the request (a screen holds it in a shared record).
    void getArtist(const std::shared_ptr<Song>& song,
                   std::function<void(std::optional<Artist>)> done) const;

    // Adds the song numbered `songId` to `playlist`, or removes it when the playlist holds it
    // (`inPlaylist`); `done` hears whether the service answered "ok". The playlist record is
    // not changed: the caller does that.
    void addRemoveFromPlaylist(const Playlist& playlist, std::int64_t songId, Result done) const;
    // The same, telling apart a service that did not answer (none) from one that answered
    // (whether it said "ok"): a screen that shows the membership reloads only after an answer.
    void addRemoveFromPlaylistAnswered(const Playlist& playlist, std::int64_t songId,
                                       std::function<void(std::optional<bool> ok)> done) const;
    // Toggles following a playlist or an artist; `done` gets the new state, none on failure.
    void playlistFollowChanged(std::int64_t playlistId,
                               std::function<void(std::optional<bool> following)> done) const;
    void artistFollowChanged(std::int64_t artistId,
                             std::function<void(std::optional<bool> following)> done) const;
    // Makes a playlist, or renames `id`; `done` gets the saved name, none on failure.
    void createPlaylist(const std::string& name, bool isPublic, std::optional<std::int64_t> id,
                        std::function<void(std::optional<std::string> name)> done) const;
    void deletePlaylist(std::int64_t id, Result done) const;

    // Starts `song` of `list` on `player`. A song the player fetches itself (its card, the
    // online library, a recording, a live stream) is asked for with the ids of `list` around it,
    // and the player's queue of files of this computer is left alone from then on; the result
    // is the command sent. A file of this computer makes `list` the player's queue, in order,
    // and is pushed to the player. Any other kind does nothing.
    static std::optional<COMM_AUDIO_PLAY> playAudio(MusicPlayer& player, const Song& song,
                                                    const std::vector<Song>& list);
    // Shows `song`'s picture as the player's cover: an online song's cover, else the picture in
    // the tags of the player's pushed song (the disc when it has none).
    static void resetTagImage(MusicPlayer& player, const Song& song);

    // The requests as sent, each giving how it ended; the page number is none without a page
    // model. Public so that the templates above and their tests reach them.
    void requestSongs(const SongsQuery& query, std::optional<int> page,
                      std::function<void(MusicListReply<Song>)> done) const;
    void requestPlaylists(const PlaylistsQuery& query, std::optional<int> page,
                          std::function<void(MusicListReply<Playlist>)> done) const;
    void requestArtists(const ArtistsQuery& query, std::optional<int> page,
                        std::function<void(MusicListReply<Artist>)> done) const;
    void requestAlbums(const AlbumsQuery& query, std::optional<int> page,
                       std::function<void(MusicListReply<Album>)> done) const;

private:
    // Asks `request` for the model's next page (nothing when the model has no more) and
    // applies the reply to the model, if it still exists.
    template <typename T, typename View, typename Request>
    static void paged(const Pages<T, View>& pages, Builder<T, View> eachModel, Done<T> done,
                      Request request);

    ServerGateway& server_;
    std::string filesBaseUrl_;
};

template <typename T, typename View, typename Request>
void MusicManager::paged(const Pages<T, View>& pages, Builder<T, View> eachModel, Done<T> done,
                         Request request) {
    if (pages && pages->noMore) {
        if (done) done({});
        return;
    }
    std::weak_ptr<PaginateModel<T, View>> held = pages;
    request(
        pages ? std::optional<int>(pages->page) : std::nullopt,
        [held, eachModel = std::move(eachModel), done = std::move(done)](MusicListReply<T> reply) {
            if (const auto model = held.lock()) {
                if (reply.outcome != MusicListReply<T>::Outcome::failed)
                    model->addMoreModels(reply.records, eachModel);
            }
            if (done) done(std::move(reply.records));
        });
}

template <typename View>
void MusicManager::getSongs(const SongsQuery& query, const Pages<Song, View>& pages,
                            Builder<Song, View> eachModel, Done<Song> done) const {
    paged(pages, std::move(eachModel), std::move(done),
          [this, &query](std::optional<int> page, auto reply) {
              requestSongs(query, page, std::move(reply));
          });
}

template <typename View>
void MusicManager::getPlayLists(const PlaylistsQuery& query, const Pages<Playlist, View>& pages,
                                Builder<Playlist, View> eachModel, Done<Playlist> done) const {
    paged(pages, std::move(eachModel), std::move(done),
          [this, &query](std::optional<int> page, auto reply) {
              requestPlaylists(query, page, std::move(reply));
          });
}

template <typename View>
void MusicManager::getArtists(const ArtistsQuery& query, const Pages<Artist, View>& pages,
                              Builder<Artist, View> eachModel, Done<Artist> done) const {
    paged(pages, std::move(eachModel), std::move(done),
          [this, &query](std::optional<int> page, auto reply) {
              requestArtists(query, page, std::move(reply));
          });
}

template <typename View>
void MusicManager::getAlbums(const AlbumsQuery& query, const Pages<Album, View>& pages,
                             Builder<Album, View> eachModel, Done<Album> done) const {
    paged(pages, std::move(eachModel), std::move(done),
          [this, &query](std::optional<int> page, auto reply) {
              requestAlbums(query, page, std::move(reply));
          });
}

} // namespace halvoro
