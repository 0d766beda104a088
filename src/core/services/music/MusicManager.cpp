/*
 * Asks the music library for songs, playlists, artists and albums, changes playlists and follows,
 * and starts songs on a player. The list requests build a query and hand it to askMusicList, which
 * sends it, reads the reply and lets a finishing step adjust the records before `done` runs. The
 * changing calls go straight to the gateway and reduce the reply to a yes, a no, a name or none.
 * playAudio works on the player instead, by a command or through its queue.
 */
#include "core/services/music/MusicManager.h"

#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/music/MusicEntries.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/ServerGateway.h"
#include "core/support/Urls.h"

namespace halvoro {
namespace {

const char* musicFlag(bool on) {
    return on ? "1" : "0";
}

// The reply's JSON object; none for no reply or one that is not an object.
std::optional<Json> musicReplyObject(const std::optional<QByteArray>& body) {
    if (!body) return std::nullopt;
    Json reply = parseJsonOrDiscarded(body->toStdString());
    if (!reply.is_object()) return std::nullopt;
    return reply;
}

bool musicReplyOk(const Json& reply) {
    const Json* msg = json::find(reply, "msg");
    return msg && *msg == "ok";
}

// The entries under `listKey` -> "data" of an "ok" reply, read by `read`.
template <typename T, typename Read>
MusicListReply<T> musicListReply(const std::optional<Json>& reply, const char* listKey,
                                 std::string_view filesBaseUrl, Read read) {
    using ListOutcome = typename MusicListReply<T>::Outcome;
    // `failed` means that no usable answer came, `refused` that a readable one did not say "ok".
    // An "ok" reply without a readable list is `failed` too, so it is not mistaken for an empty
    // list.
    if (!reply) return {ListOutcome::failed, {}};
    if (!musicReplyOk(*reply)) return {ListOutcome::refused, {}};
    const Json* list = json::find(*reply, listKey);
    const Json* data = list && list->is_object() ? json::find(*list, "data") : nullptr;
    auto records = data ? readMusicEntries<T>(*data, filesBaseUrl, read) : std::nullopt;
    if (!records) return {ListOutcome::failed, {}};
    return {ListOutcome::ok, std::move(*records)};
}

// Sends one list request: its reply's `listKey` -> "data" is read by `read`, and `finish`
// (given the reply's object) completes the records before `done` hears them.
template <typename T, typename Read, typename Finish>
void askMusicList(ServerGateway& server, Urls endpoint, const ServerGateway::Query& query,
                  const char* listKey, std::string base, Read read, Finish finish,
                  std::function<void(MusicListReply<T>)> done) {
    // The answer may come after the caller has returned, so the callback owns copies of what it
    // needs. `listKey` is captured as a bare pointer and must outlive the request; the callers
    // pass string literals.
    server.call(endpoint, query, true,
                [endpoint, listKey, base = std::move(base), read, finish = std::move(finish),
                 done = std::move(done)](std::optional<QByteArray> body) {
                    const std::optional<Json> object = musicReplyObject(body);
                    MusicListReply<T> reply = musicListReply<T>(object, listKey, base, read);
                    // Runs whatever the outcome, so a finishing step must check it before it
                    // touches `object`, which may be none. It also runs before the test below,
                    // because it may turn an `ok` reply into a `failed` one, which is then logged.
                    finish(object, reply);
                    if (reply.outcome == MusicListReply<T>::Outcome::failed) {
                        const std::string_view path = urlInfo(endpoint).path;
                        AppLogger::d(QStringLiteral("the music library did not answer %1")
                                         .arg(QLatin1String(path.data(), qsizetype(path.size()))));
                    }
                    done(std::move(reply));
                });
}

// Artists and albums are taken as read.
template <typename T> void keepMusicList(const std::optional<Json>&, MusicListReply<T>&) {}

void musicPageQuery(ServerGateway::Query& query, std::optional<int> page, int limitation) {
    if (page) query.emplace_back("page", std::to_string(*page));
    query.emplace_back("limitation", std::to_string(limitation));
}

void musicNameQuery(ServerGateway::Query& query, const std::string& name) {
    // An empty name means no filter by name, so the parameter is left out and not sent blank.
    if (!name.empty()) query.emplace_back("name", name);
}

// Whether the service answered "ok"; false for no answer or one that does not read.
bool musicAnsweredOk(const std::optional<QByteArray>& body) {
    const std::optional<Json> reply = musicReplyObject(body);
    return reply && musicReplyOk(*reply);
}

} // namespace

// Builds the song query and remembers which list it asks for, so that each returned song can carry
// its origin in `listType` and `listId`. The plain and favourite lists have no id of their own and
// keep 0.
void MusicManager::requestSongs(const SongsQuery& q, std::optional<int> page,
                                std::function<void(MusicListReply<Song>)> done) const {
    ServerGateway::Query query{{"type", musicSortTypeName(q.sort)},
                               {"only_specials", musicFlag(q.onlySpecials)},
                               {"only_favorites", musicFlag(q.onlyFavorites)},
                               {"only_new_musics", musicFlag(q.onlyNewMusics)}};
    musicPageQuery(query, page, kPageSize);
    if (q.id) query.emplace_back("id", std::to_string(*q.id));
    musicNameQuery(query, q.name);
    // One list only: a playlist before an artist before an album.
    SongListType listType = q.onlyFavorites ? SongListType::favorite : SongListType::song;
    std::int64_t listId = 0;
    // With playlistId 7 and artistId 3 only playlist_id=7 is sent, and the songs are marked as
    // playlist 7. A chosen list also replaces the favourite mark, though only_favorites stays in
    // the query.
    if (q.playlistId) {
        query.emplace_back("playlist_id", std::to_string(*q.playlistId));
        listType = SongListType::playlist;
        listId = *q.playlistId;
    } else if (q.artistId) {
        query.emplace_back("artist_id", std::to_string(*q.artistId));
        listType = SongListType::artist;
        listId = *q.artistId;
    } else if (q.albumId) {
        query.emplace_back("album_id", std::to_string(*q.albumId));
        listType = SongListType::album;
        listId = *q.albumId;
    }
    askMusicList<Song>(
        server_, Urls::getSongs, query, "songs", filesBaseUrl_, readSongEntry,
        [listType, listId](const std::optional<Json>&, MusicListReply<Song>& reply) {
            for (Song& song : reply.records) {
                song.listType = listType;
                song.listId = listId;
            }
        },
        std::move(done));
}

// Asks for playlists and, when `withFavorites` is set and the service reports favourites, puts
// them in front as a playlist built here. That entry comes on top of the requested limit: ten
// records become eleven.
void MusicManager::requestPlaylists(const PlaylistsQuery& q, std::optional<int> page,
                                    std::function<void(MusicListReply<Playlist>)> done) const {
    ServerGateway::Query query{{"type", musicSortTypeName(q.sort)},
                               {"only_specials", musicFlag(q.onlySpecials)},
                               {"with_favorites", musicFlag(q.withFavorites)}};
    if (!q.songId.empty()) query.emplace_back("song_id", q.songId);
    musicPageQuery(query, page, q.limitation);
    musicNameQuery(query, q.name);
    askMusicList<Playlist>(
        server_, Urls::getPlaylists, query, "content", filesBaseUrl_, readPlaylistEntry,
        [withFavorites = q.withFavorites, favoritesName = q.favoritesName,
         base = filesBaseUrl_](const std::optional<Json>& object, MusicListReply<Playlist>& reply) {
            // This check also guards `*object` below: an `ok` outcome is only possible when the
            // reply was an object.
            if (!withFavorites || reply.outcome != MusicListReply<Playlist>::Outcome::ok) return;
            // Without a yes or no about the favourites the list cannot be shown whole.
            const Json* has = json::find(*object, "hasFavorite");
            if (!has || !has->is_boolean())
                reply = {MusicListReply<Playlist>::Outcome::failed, {}};
            else if (has->get<bool>())
                reply.records.insert(reply.records.begin(), favoritesPlaylist(favoritesName, base));
        },
        std::move(done));
}

void MusicManager::requestArtists(const ArtistsQuery& q, std::optional<int> page,
                                  std::function<void(MusicListReply<Artist>)> done) const {
    ServerGateway::Query query{{"type", musicSortTypeName(q.sort)},
                               {"only_specials", musicFlag(q.onlySpecials)}};
    musicPageQuery(query, page, q.limitation);
    // An id of 0 is treated like no id, whereas requestSongs sends whatever id it is given.
    if (q.id && *q.id != 0) query.emplace_back("id", std::to_string(*q.id));
    musicNameQuery(query, q.name);
    askMusicList<Artist>(server_, Urls::getArtists, query, "content", filesBaseUrl_,
                         readArtistEntry, keepMusicList<Artist>, std::move(done));
}

void MusicManager::requestAlbums(const AlbumsQuery& q, std::optional<int> page,
                                 std::function<void(MusicListReply<Album>)> done) const {
    ServerGateway::Query query{{"type", musicSortTypeName(MusicSortType::top)}};
    musicPageQuery(query, page, kPageSize);
    musicNameQuery(query, q.name);
    if (q.artistId) query.emplace_back("artist_id", std::to_string(*q.artistId));
    askMusicList<Album>(server_, Urls::getAlbums, query, "content", filesBaseUrl_, readAlbumEntry,
                        keepMusicList<Album>, std::move(done));
}

// Asks without a page number and passes on the records alone: a failed, a refused and an empty
// list all reach `done` as an empty vector. Callers that must tell them apart need requestSongs.
void MusicManager::getSongs(const SongsQuery& query, Done<Song> done) const {
    requestSongs(query, std::nullopt, [done = std::move(done)](MusicListReply<Song> reply) {
        if (done) done(std::move(reply.records));
    });
}

void MusicManager::getPlayLists(const PlaylistsQuery& query, Done<Playlist> done) const {
    requestPlaylists(query, std::nullopt, [done = std::move(done)](MusicListReply<Playlist> reply) {
        if (done) done(std::move(reply.records));
    });
}

// Gives the song's artist, from the song's own cache when it is there, in which case `done` runs
// before this returns. `song` must not be null.
void MusicManager::getArtist(const std::shared_ptr<Song>& song,
                             std::function<void(std::optional<Artist>)> done) const {
    if (song->cachedArtist) return done(song->cachedArtist);
    // A weak pointer, so that a pending request does not keep the song alive; if the song is gone
    // when the answer comes, `done` gets none.
    std::weak_ptr<Song> held = song;
    requestArtists({.sort = MusicSortType::top, .id = song->artistId}, 1,
                   [held, done = std::move(done)](MusicListReply<Artist> reply) {
                       const auto kept = held.lock();
                       if (!kept || reply.records.empty()) return done(std::nullopt);
                       kept->cachedArtist = std::move(reply.records.back());
                       done(kept->cachedArtist);
                   });
}

void MusicManager::addRemoveFromPlaylist(const Playlist& playlist, std::int64_t songId,
                                         Result done) const {
    addRemoveFromPlaylistAnswered(
        playlist, songId,
        [done = std::move(done)](std::optional<bool> ok) { done(ok.value_or(false)); });
}

// Decides by `playlist.inPlaylist` whether the song is added or removed, so that flag must be
// current; it is not updated here. `done` gets none when no reply came, false for a reply that is
// unreadable or not "ok", and true otherwise.
void MusicManager::addRemoveFromPlaylistAnswered(
    const Playlist& playlist, std::int64_t songId,
    std::function<void(std::optional<bool> ok)> done) const {
    server_.call(
        playlist.inPlaylist ? Urls::removeFromPlaylist : Urls::addToPlaylist,
        {{"playlist_id", std::to_string(playlist.id)}, {"song_id", std::to_string(songId)}}, true,
        [done = std::move(done)](std::optional<QByteArray> body) {
            if (!body) return done(std::nullopt);
            done(musicAnsweredOk(body));
        });
}

namespace {

// A toggle's reply: none unless "ok"; then following exactly when "following" is the boolean
// true (the server's 1, "true" or a missing field mean not following, never a failure).
std::optional<bool> musicFollowing(const std::optional<QByteArray>& body) {
    const std::optional<Json> reply = musicReplyObject(body);
    if (!reply || !musicReplyOk(*reply)) return std::nullopt;
    const Json* following = json::find(*reply, "following");
    return following && following->is_boolean() && following->get<bool>();
}

} // namespace

// The request names only the playlist and not the wanted state, so the new state is known from the
// reply alone. None means that it is unknown, not that following ended.
void MusicManager::playlistFollowChanged(
    std::int64_t playlistId, std::function<void(std::optional<bool> following)> done) const {
    server_.call(
        Urls::playlistFollowChanged, {{"id", std::to_string(playlistId)}}, true,
        [done = std::move(done)](std::optional<QByteArray> body) { done(musicFollowing(body)); });
}

void MusicManager::artistFollowChanged(
    std::int64_t artistId, std::function<void(std::optional<bool> following)> done) const {
    server_.call(
        Urls::artistFollowChanged, {{"id", std::to_string(artistId)}}, true,
        [done = std::move(done)](std::optional<QByteArray> body) { done(musicFollowing(body)); });
}

// Success is judged by a "name" text in the reply and not by "msg" as in the other changing calls.
// `done` gets the name from the reply, not the one that was sent.
void MusicManager::createPlaylist(const std::string& name, bool isPublic,
                                  std::optional<std::int64_t> id,
                                  std::function<void(std::optional<std::string> name)> done) const {
    ServerGateway::Query query{{"name", name}, {"public", musicFlag(isPublic)}};
    if (id) query.emplace_back("id", std::to_string(*id));
    server_.call(Urls::createPlaylist, query, true,
                 [done = std::move(done)](std::optional<QByteArray> body) {
                     const std::optional<Json> reply = musicReplyObject(body);
                     const Json* saved = reply ? json::find(*reply, "name") : nullptr;
                     if (!saved || !saved->is_string()) return done(std::nullopt);
                     done(saved->get<std::string>());
                 });
}

void MusicManager::deletePlaylist(std::int64_t id, Result done) const {
    server_.call(
        Urls::deletePlaylist, {{"id", std::to_string(id)}}, true,
        [done = std::move(done)](std::optional<QByteArray> body) { done(musicAnsweredOk(body)); });
}

// Shows the online cover only for an mp3_server song that has one; such a song without a cover
// falls back to the local kind like the other types.
void MusicManager::resetTagImage(MusicPlayer& player, const Song& song) {
    if (song.fileType == FileType::mp3_server && !song.cover.empty())
        player.coverImage = {PlayerCover::Kind::online, song.cover};
    else
        player.coverImage = {PlayerCover::Kind::localSong, {}};
}

// The types in the first group are sent to the player as one command, which is also returned. mp3
// and wav_pcm go through `playQueue` and playSong and return none; the remaining types leave the
// player untouched and return none.
std::optional<COMM_AUDIO_PLAY> MusicManager::playAudio(MusicPlayer& player, const Song& song,
                                                       const std::vector<Song>& list) {
    switch (song.fileType) {
    case FileType::mp3_sd:
    case FileType::mp3_server:
    case FileType::wav_pcm_sd:
    case FileType::wav_online:
    case FileType::wav_stream: {
        COMM_AUDIO_PLAY play(player.on);
        std::vector<std::int64_t> ids;
        ids.reserve(list.size());
        for (const Song& entry : list)
            ids.push_back(entry.id);
        play.listArray = std::move(ids);
        // Counted from `list` because `ids` has been moved from by now.
        play.length = std::int64_t(list.size());
        const bool shuffled = player.playMode == PlayModeType::shuffle;
        play.shuffle = shuffled ? 1 : 0;
        // Shuffle travels in its own field: shuffle mode gives shuffle 1 and playMode 0, another
        // mode gives shuffle 0 and the mode's own number.
        play.playMode = shuffled ? 0 : static_cast<std::int64_t>(player.playMode);
        play.index = song.index;
        play.initWithSongFile(song);
        player.sendCommand(play);
        player.localSong.reset();
        return play;
    }
    case FileType::mp3:
    case FileType::wav_pcm: {
        player.playQueue.clear();
        // Stays empty when `song` is not in `list`; the song is then played as given, with its own
        // index.
        std::optional<Song> queued;
        for (const Song& entry : list) {
            PlayingSong& added = player.playQueue.emplace_back(PlayingSong{entry, false});
            // The index is rewritten to the place in the new queue: three entries get 0, 1 and 2,
            // whatever index they had in `list`.
            added.song.index = std::int64_t(player.playQueue.size()) - 1;
            // The first entry with the same path wins, so a file listed at 1 and 3 is played as 1.
            if (!queued && entry.path == song.path) queued = added.song;
        }
        // The song as the queue knows it, so that the player's next request finds its place.
        if (player.playSong(queued.value_or(song))) resetTagImage(player, song);
        return std::nullopt;
    }
    case FileType::sd:
    case FileType::folder_sd:
    case FileType::other:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace halvoro
