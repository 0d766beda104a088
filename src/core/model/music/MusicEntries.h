#pragma once

#include "core/model/music/Album.h"
#include "core/model/music/Artist.h"
#include "core/model/music/Playlist.h"
#include "core/model/music/Song.h"
#include "core/support/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

// The readers of the music service's list entries. Each takes one entry and the service's base
// address of files and images (ending in "music/"); an entry with a missing key or a value of
// another type gives none, so the caller skips it and keeps the rest.

// `base` + `path`, percent-encoded as a whole address: spaces and non-Latin letters (as UTF-8)
// are escaped, while "/", ":", "?", "&", "=", "#" and the other address characters ("[" and "]"
// too) stay.
std::string musicFileUrl(std::string_view base, std::string_view path);

// An online song: `fileType` mp3_server, the list type and id left to the caller.
std::optional<Song> readSongEntry(const Json& entry, std::string_view filesBaseUrl);
std::optional<Album> readAlbumEntry(const Json& entry, std::string_view filesBaseUrl);
std::optional<Artist> readArtistEntry(const Json& entry, std::string_view filesBaseUrl);
std::optional<Playlist> readPlaylistEntry(const Json& entry, std::string_view filesBaseUrl);

// The entries of `list` that read, in order; none when `list` is not an array.
template <typename Record, typename Reader>
std::optional<std::vector<Record>> readMusicEntries(const Json& list, std::string_view filesBaseUrl,
                                                    Reader read) {
    if (!list.is_array()) return std::nullopt;
    std::vector<Record> records;
    for (const Json& entry : list)
        if (std::optional<Record> record = read(entry, filesBaseUrl))
            records.push_back(std::move(*record));
    return records;
}

// The signed-in user's favourites as a playlist: id 0, named `name` (the language's
// "My Favorites"), with the service's favourites cover.
Playlist favoritesPlaylist(std::string name, std::string_view filesBaseUrl);

} // namespace halvoro
