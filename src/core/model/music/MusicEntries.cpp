/*
 * Turns the music service's list entries into songs, albums, artists and playlists. Each reader
 * runs its body inside readMusicEntry, where the small helpers check one key at a time and throw
 * on a broken one; the wrapper turns that into an empty result, so a half-filled record does not
 * get out. File and cover addresses are put together from the base address, a folder and the
 * entry's file name, then encoded in one go.
 */
#include "core/model/music/MusicEntries.h"

#include "core/support/JsonRead.h"

#include <QByteArray>

#include <charconv>
#include <cstdint>

namespace halvoro {
namespace {

// An entry that breaks a key's rule: the entry is skipped.
struct MusicEntryBroken {};

// Returns a reference into `entry`, so the entry must outlive its use. A key holding null counts
// as present.
const Json& musicEntryValue(const Json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end()) throw MusicEntryBroken{};
    return *it;
}

std::string musicEntryText(const Json& entry, const char* key) {
    return json::requiredText(entry, key);
}

// A text that may be absent (then `fallback`), but is a text when present.
std::string musicEntryTextOr(const Json& entry, const char* key, const char* fallback) {
    return entry.contains(key) ? musicEntryText(entry, key) : std::string(fallback);
}

std::int64_t musicEntryInteger(const Json& entry, const char* key) {
    return json::requiredInteger(entry, key);
}

// A count the service sends as a text of an integer, "0" when absent.
std::int64_t musicEntryCountText(const Json& entry, const char* key) {
    const std::string text = musicEntryTextOr(entry, key, "0");
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12" gives 12, while "", "12a", " 12", "+12" and a value
    // too large for 64 bits break the entry. "-3" passes.
    if (text.empty() || error != std::errc() || stop != end) throw MusicEntryBroken{};
    return value;
}

// "" stays "", since no featured cover is shown then; a name lies in the "specials/" folder.
std::string musicEntrySpecialCover(const Json& entry, std::string_view base) {
    const std::string special = musicEntryText(entry, "special_cover");
    return special.empty() ? std::string() : musicFileUrl(base, "specials/" + special);
}

// Any value but null, 0 included, means the user follows.
bool musicEntryFollowed(const Json& entry) {
    const auto it = entry.find("followed_by_user");
    return it != entry.end() && !it->is_null();
}

// Only the two exception types below mean a skipped entry; anything else thrown by `read` goes on
// to the caller. A reader must therefore check a value's type before it converts the value
// directly.
template <typename Record, typename Read>
std::optional<Record> readMusicEntry(const Json& entry, Read read) {
    if (!entry.is_object()) return std::nullopt;
    try {
        return read();
    } catch (const MusicEntryBroken&) {
        return std::nullopt;
    } catch (const json::JsonReadError&) {
        return std::nullopt;
    }
}

} // namespace

std::string musicFileUrl(std::string_view base, std::string_view path) {
    // Takes unencoded parts: "My Song.mp3" ends as "My%20Song.mp3", but a "%" already in the text
    // is itself encoded, as "%25". The base has to end with its own "/", since none is put between
    // the two.
    QByteArray whole(base.data(), qsizetype(base.size()));
    whole.append(path.data(), qsizetype(path.size()));
    // What stays besides letters, digits and "-._~": the characters that give an address its
    // parts, so an address already whole keeps its meaning.
    const QByteArray encoded = whole.toPercentEncoding("!#$&'()*+,/:;=?@[]");
    return encoded.toStdString();
}

std::optional<Song> readSongEntry(const Json& entry, std::string_view filesBaseUrl) {
    return readMusicEntry<Song>(entry, [&] {
        // Giving the type here also sets `folder` to true, because folderOfFileType counts
        // mp3_server as a folder.
        Song song(std::string(), FileType::mp3_server);
        song.uuid = musicEntryText(entry, "id");
        song.id = musicEntryInteger(entry, "index");
        const std::string faTitle = musicEntryTextOr(entry, "fa_title", "");
        song.enName = musicEntryText(entry, "title");
        // The Persian title is the one shown; an absent or empty one falls back to the plain
        // title, which `enName` keeps in either case.
        song.name = faTitle.empty() ? song.enName : faTitle;
        song.artist = musicEntryText(entry, "artist_name");
        song.artistId = musicEntryInteger(entry, "artist_id");
        song.size = musicEntryInteger(entry, "file_size");
        song.imageSize = musicEntryInteger(entry, "image_size");
        const Json& liked = musicEntryValue(entry, "is_liked_by_user");
        // A JSON true, false or null is not a number and breaks the entry. Of the numbers, 1 or
        // 0.5 means liked, 0 or a negative one does not.
        if (!liked.is_number()) throw MusicEntryBroken{};
        song.likedByUser = liked.get<double>() > 0;
        // The service's files lie in a folder named after the artist: artist "A B" with path
        // "x.mp3" gives the base followed by "A%20B/x.mp3".
        const std::string folder = song.artist + "/";
        song.path = musicFileUrl(filesBaseUrl, folder + musicEntryText(entry, "path"));
        song.cover = musicFileUrl(filesBaseUrl, folder + musicEntryText(entry, "cover"));
        song.specialCover = musicEntrySpecialCover(entry, filesBaseUrl);
        std::vector<MusicCategory> categories;
        if (entry.contains("categories")) {
            const Json& list = entry["categories"];
            // One malformed category drops the whole song, not just that category.
            if (!list.is_array()) throw MusicEntryBroken{};
            for (const Json& category : list) {
                if (!category.is_object()) throw MusicEntryBroken{};
                categories.push_back({musicEntryInteger(category, "id"),
                                      musicEntryText(category, "name"),
                                      musicEntryText(category, "fa_name")});
            }
        }
        // An entry without "categories" leaves an empty list in the optional here, not an unset
        // optional.
        song.categories = std::move(categories);
        return song;
    });
}

std::optional<Album> readAlbumEntry(const Json& entry, std::string_view filesBaseUrl) {
    return readMusicEntry<Album>(entry, [&] {
        Album album;
        const std::string artist = musicEntryText(entry, "artist_name");
        album.cover = musicFileUrl(filesBaseUrl, artist + "/" + musicEntryText(entry, "cover"));
        album.id = musicEntryInteger(entry, "id");
        album.name = musicEntryText(entry, "name");
        album.faName = musicEntryText(entry, "fa_name");
        // The results of these three calls are dropped; they are made for their checks. An album
        // without an integer "artist_id", or with a "likes" text such as "many", is skipped, while
        // absent counts pass as "0".
        musicEntryInteger(entry, "artist_id");
        musicEntryCountText(entry, "likes");
        musicEntryCountText(entry, "play_count");
        return album;
    });
}

std::optional<Artist> readArtistEntry(const Json& entry, std::string_view filesBaseUrl) {
    return readMusicEntry<Artist>(entry, [&] {
        Artist artist;
        artist.name = musicEntryText(entry, "name");
        // The artist's name doubles as the folder name, so it has to be read before the cover.
        artist.cover =
            musicFileUrl(filesBaseUrl, artist.name + "/" + musicEntryText(entry, "cover"));
        artist.specialCover = musicEntrySpecialCover(entry, filesBaseUrl);
        artist.id = musicEntryInteger(entry, "id");
        artist.faName = musicEntryText(entry, "fa_name");
        artist.following = musicEntryFollowed(entry);
        musicEntryCountText(entry, "likes");
        musicEntryCountText(entry, "play_count");
        return artist;
    });
}

std::optional<Playlist> readPlaylistEntry(const Json& entry, std::string_view filesBaseUrl) {
    return readMusicEntry<Playlist>(entry, [&] {
        Playlist playlist;
        // Only an absent cover gets the default picture; a cover that is present but not a text
        // breaks the entry.
        playlist.cover = musicFileUrl(
            filesBaseUrl, "playlists/" + musicEntryTextOr(entry, "cover", "default.jpg"));
        playlist.specialCover = musicEntrySpecialCover(entry, filesBaseUrl);
        playlist.id = musicEntryInteger(entry, "id");
        // Absent means owner 0, yet a value of another type still breaks the entry.
        playlist.userId = entry.contains("user_id") ? musicEntryInteger(entry, "user_id") : 0;
        playlist.userName = musicEntryTextOr(entry, "user_name", "");
        playlist.name = musicEntryTextOr(entry, "name", "");
        playlist.isPublic = json::isIntegerOne(entry, "public");
        playlist.following = musicEntryFollowed(entry);
        musicEntryCountText(entry, "likes");
        musicEntryCountText(entry, "play_count");
        // "1" or more means the song is in the playlist; an absent key counts as "0" and gives
        // false.
        playlist.inPlaylist = musicEntryCountText(entry, "in_playlist") > 0;
        return playlist;
    });
}

// The fields not set here keep their defaults, so the favourites are neither public nor followed
// and have no owner.
Playlist favoritesPlaylist(std::string name, std::string_view filesBaseUrl) {
    Playlist favorites;
    favorites.name = std::move(name);
    favorites.cover = musicFileUrl(filesBaseUrl, "playlists/favorite.jpg");
    return favorites;
}

} // namespace halvoro
