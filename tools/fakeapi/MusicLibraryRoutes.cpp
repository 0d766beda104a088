// The music service's lists and the listener's likes, follows and playlists; its file store of
// covers and songs under "/music/".
#include "ApiData.h"
#include "ApiRoutes.h"
#include "MusicLibrary.h"
#include "core/support/JsonCodec.h"

#include <QUrl>

#include <array>

namespace halvoro::fakeapi {
namespace {

constexpr std::array<std::string_view, 6> kMusicSorts{"top",  "newest",    "popular",
                                                      "mine", "userStyle", "exclusive"};
// The most entries one page may ask for.
constexpr std::int64_t kMusicMaxLimit = 100;

// The prefixes keep an account's mobile and a guest's number from ever forming the same key. A
// guest has the id 0. Without an account, `caller.guest` must be set, as it is read straight away.
MusicListener musicListenerOf(const Caller& caller) {
    if (caller.account)
        return {"account:" + caller.account->mobile,
                caller.account->user.value("id", std::int64_t(0)),
                caller.account->user.value("name", "")};
    return {"guest:" + std::to_string(caller.guest->id), 0, caller.guest->name};
}

// True just for the exact texts "1" and "true"; a missing parameter, "0" or "True" counts as false
// and is not refused.
bool musicFlag(const ApiRequest& request, std::string_view name) {
    const auto value = request.param(name);
    return value == "1" || value == "true";
}

// Keeps "not sent" apart from "sent": a missing parameter gives an empty result, while one that is
// present goes through requiredInteger and its checks.
std::optional<std::int64_t> musicInteger(const ApiRequest& request, std::string_view name) {
    if (!request.param(name)) return std::nullopt;
    return requiredInteger(request, name);
}

// The parameters every list shares.
MusicQuery musicQueryOf(const ApiRequest& request) {
    // Refuses by throwing, so a handler that gets a query back can rely on a known sort, a page of
    // at least 1 and a limit from 1 to 100. Filters that belong to one list are added by its own
    // handler.
    MusicQuery query;
    query.type = required(request, "type");
    // The sort goes by the parameter name "type", and it has no default: each list request must
    // name one of the six.
    if (std::ranges::find(kMusicSorts, query.type) == kMusicSorts.end())
        throw Refusal(ApiReply::invalid("type", "The selected type is invalid."));
    query.name = request.param("name").value_or("");
    query.onlySpecials = musicFlag(request, "only_specials");
    // The defaults apply to parameters left out, giving page 1 with 24 entries. A sent 0 is not
    // replaced by them; it reaches the range checks below and is refused.
    query.page = musicInteger(request, "page").value_or(1);
    query.limit = musicInteger(request, "limitation").value_or(24);
    if (query.page < 1) throw Refusal(ApiReply::invalid("page", "The page must be at least 1."));
    if (query.limit < 1 || query.limit > kMusicMaxLimit)
        throw Refusal(ApiReply::invalid("limitation", "The limitation must be from 1 to 100."));
    return query;
}

// The envelope of the artist and album lists: the entries sit two levels down, under "content" and
// then "data".
ApiReply musicContent(Json data) {
    return ApiReply::json({{"msg", "ok"}, {"content", {{"data", std::move(data)}}}});
}

// An empty state means the toggle was not done, and the reply then has no `key` at all. With
// "liked" and true it is {"msg": "ok", "liked": true}.
ApiReply musicToggled(const char* key, std::optional<bool> state) {
    if (!state) return ApiReply::json({{"msg", "error"}});
    return ApiReply::json({{"msg", "ok"}, {key, *state}});
}

// For changes that have no new state to report, just success or failure.
ApiReply musicDone(bool done) {
    return done ? ApiReply::ok() : ApiReply::json({{"msg", "error"}});
}

} // namespace

// The handlers hold a reference to `data_.music`, so the data must outlive the routes. Reading the
// lists takes a user or a guest, changing anything takes a user, and the files are open to all.
void ApiRoutes::addMusicLibraryRoutes() {
    MusicLibrary& music = data_.music;
    add("/api/musicManager/songs/getSongs", Access::userOrGuest,
        [&music](const ApiRequest& request, const Caller& caller) {
            MusicQuery query = musicQueryOf(request);
            // These filters are read for songs alone; the other lists leave them as MusicQuery
            // sets them.
            query.onlyNew = musicFlag(request, "only_new_musics");
            query.onlyFavorites = musicFlag(request, "only_favorites");
            // An id that was not sent stays empty, which is different from an id of 0.
            query.id = musicInteger(request, "id");
            query.playlistId = musicInteger(request, "playlist_id");
            query.artistId = musicInteger(request, "artist_id");
            query.albumId = musicInteger(request, "album_id");
            // Songs are wrapped under "songs" instead of "content", which is why musicContent is
            // not used here.
            return ApiReply::json(
                {{"msg", "ok"},
                 {"songs", {{"data", music.songs(query, musicListenerOf(caller))}}}});
        });
    add("/api/musicManager/playlists/getPlaylists", Access::userOrGuest,
        [&music](const ApiRequest& request, const Caller& caller) {
            MusicQuery query = musicQueryOf(request);
            // Here "song_id" is taken as text, whereas addToPlaylist and removeFromPlaylist below
            // read a parameter of the same name as an integer.
            query.songUuid = request.param("song_id").value_or("");
            const MusicListener listener = musicListenerOf(caller);
            Json reply = {{"msg", "ok"}, {"content", {{"data", music.playlists(query, listener)}}}};
            // The "hasFavorite" key is left out altogether unless the client asked for it.
            if (musicFlag(request, "with_favorites"))
                reply["hasFavorite"] = music.hasFavorite(listener);
            return ApiReply::json(reply);
        });
    add("/api/musicManager/artists/getArtists", Access::userOrGuest,
        [&music](const ApiRequest& request, const Caller& caller) {
            MusicQuery query = musicQueryOf(request);
            query.id = musicInteger(request, "id");
            return musicContent(music.artists(query, musicListenerOf(caller)));
        });
    add("/api/musicManager/albums/getAlbums", Access::userOrGuest,
        [&music](const ApiRequest& request, const Caller& caller) {
            MusicQuery query = musicQueryOf(request);
            query.artistId = musicInteger(request, "artist_id");
            return musicContent(music.albums(query, musicListenerOf(caller)));
        });

    // The request carries the song's id but not the state wanted, so the client has to take the
    // outcome from "liked" in the reply.
    add("/api/musicManager/songs/likeSong", Access::user,
        [&music](const ApiRequest& request, const Caller& caller) {
            return musicToggled(
                "liked", music.toggleLike(musicListenerOf(caller), requiredInteger(request, "id")));
        });
    add("/api/musicManager/artists/artistFollowChanged", Access::user,
        [&music](const ApiRequest& request, const Caller& caller) {
            return musicToggled(
                "following",
                music.toggleArtistFollow(musicListenerOf(caller), requiredInteger(request, "id")));
        });
    // Answers with the same "following" key as the artist route, though the two are kept by
    // separate calls.
    add("/api/musicManager/playlists/followChanged", Access::user,
        [&music](const ApiRequest& request, const Caller& caller) {
            return musicToggled("following",
                                music.togglePlaylistFollow(musicListenerOf(caller),
                                                           requiredInteger(request, "id")));
        });
    add("/api/musicManager/playlists/createPlaylist", Access::user,
        [&music](const ApiRequest& request, const Caller& caller) {
            // One route serves creating and changing: "id" is optional and is passed on empty when
            // it was not sent. The name is required in both cases.
            auto saved =
                music.savePlaylist(musicListenerOf(caller), required(request, "name"),
                                   musicFlag(request, "public"), musicInteger(request, "id"));
            // An empty result is blamed on the id. Otherwise the saved playlist itself becomes the
            // reply, with "msg" added beside its own fields, so it has to be a JSON object.
            if (!saved) return ApiReply::invalid("id", "The selected id is invalid.");
            (*saved)["msg"] = "ok";
            return ApiReply::json(*saved);
        });
    add("/api/musicManager/playlists/deletePlaylist", Access::user,
        [&music](const ApiRequest& request, const Caller& caller) {
            return musicDone(
                music.deletePlaylist(musicListenerOf(caller), requiredInteger(request, "id")));
        });
    add("/api/musicManager/playlists/addToPlaylist", Access::user,
        [&music](const ApiRequest& request, const Caller& caller) {
            // Both ids are required integers, and the caller's listener goes along with them so
            // that the library knows whose playlist is meant.
            return musicDone(music.addToPlaylist(musicListenerOf(caller),
                                                 requiredInteger(request, "playlist_id"),
                                                 requiredInteger(request, "song_id")));
        });
    add("/api/musicManager/playlists/removeFromPlaylist", Access::user,
        [&music](const ApiRequest& request, const Caller& caller) {
            return musicDone(music.removeFromPlaylist(musicListenerOf(caller),
                                                      requiredInteger(request, "playlist_id"),
                                                      requiredInteger(request, "song_id")));
        });

    // The file store, open as a file server is: the music players fetch the songs themselves.
    add(std::string(MusicLibrary::kFilesPath), Access::open,
        [&music](const ApiRequest& request, const Caller&) {
            const auto& parts = request.extraSegments;
            // A file is addressed by exactly two segments after the store's path, a group and a
            // name; fewer or more are answered as not found.
            if (parts.size() != 2) return ApiReply::notFound();
            // The segments arrive still percent-encoded, while the library is asked by plain
            // names: "My%20Song.mp3" is looked up as "My Song.mp3".
            const auto decoded = [](const std::string& segment) {
                return QUrl::fromPercentEncoding(QByteArray::fromStdString(segment)).toStdString();
            };
            // Decoded once and kept, because the content type is worked out from the same plain
            // name.
            const std::string name = decoded(parts[1]);
            const auto bytes = music.file(decoded(parts[0]), name);
            if (!bytes) return ApiReply::notFound();
            return ApiReply::bytes(*bytes, MusicLibrary::contentTypeOf(name));
        });
}

} // namespace halvoro::fakeapi
