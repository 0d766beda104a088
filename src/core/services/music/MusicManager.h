#pragma once

#include "core/model/music/Playlist.h"

#include <functional>
#include <optional>
#include <vector>

namespace halvoro {

class MusicPlayer;
class ServerGateway;
class Song;

// The online music library's lists, as the screens page through them.
class MusicManager {
public:
    using Playlists = std::function<void(std::optional<std::vector<Playlist>> page)>;
    static constexpr int kPageSize = 24;

    explicit MusicManager(ServerGateway& server) : server_(server) {}

    // Starts `song` of `list` on `player`. A song the player fetches itself (its card, the
    // online library, a recording, a live stream) is asked for with the ids of `list` around it,
    // and the player's queue of files of this computer is left alone from then on. A file of this
    // computer makes `list` the player's queue, in order, and is pushed to the player. Any other
    // kind does nothing.
    static void playAudio(MusicPlayer& player, const Song& song, const std::vector<Song>& list);

    // Asks for page `page` of the playlists of kind `sort`, `limitation` to a page. `done` gets
    // the page's playlists (an entry that does not read is passed over; an empty page ends the
    // list), or none when the request failed.
    void getPlayLists(MusicSortType sort, int page, Playlists done,
                      int limitation = kPageSize) const;

private:
    ServerGateway& server_;
};

} // namespace halvoro
