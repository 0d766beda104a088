/*
 * Reads a playlist from a JSON entry by way of a short field table, and gives texts for the sort
 * types. Read errors end inside the reader, so callers test for an empty result instead of
 * catching.
 */
#include "core/model/music/Playlist.h"

#include "core/support/JsonFields.h"

namespace halvoro {
namespace {

// Only the id is required. Members without an entry here, such as the cover, keep their defaults.
constexpr json::Field<Playlist> playlistFields[] = {
    json::field<&Playlist::id>("id", json::required),
    json::field<&Playlist::name>("name"),
    json::field<&Playlist::userName>("user_name"),
};

} // namespace

const char* musicSortTypeName(MusicSortType sort) {
    switch (sort) {
    case MusicSortType::top:
        return "top";
    case MusicSortType::newest:
        return "newest";
    case MusicSortType::popular:
        return "popular";
    case MusicSortType::mine:
        return "mine";
    case MusicSortType::userStyle:
        return "userStyle";
    case MusicSortType::exclusive:
        return "exclusive";
    }
    return "top";
}

std::optional<Playlist> Playlist::fromEntry(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    try {
        Playlist playlist;
        json::read(entry, playlist, playlistFields);
        return playlist;
    } catch (const json::JsonReadError&) {
        // A record that fails midway is dropped whole, including the fields already read.
        return std::nullopt;
    }
}

} // namespace halvoro
