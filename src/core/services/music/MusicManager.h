#pragma once

#include "core/model/music/Playlist.h"

#include <functional>
#include <optional>
#include <vector>

namespace halvoro {

class ServerGateway;

// The online music library's lists, as the screens page through them.
class MusicManager {
public:
    using Playlists = std::function<void(std::optional<std::vector<Playlist>> page)>;
    static constexpr int kPageSize = 24;

    explicit MusicManager(ServerGateway& server) : server_(server) {}

    // Asks for page `page` of the playlists of kind `sort`, `limitation` to a page. `done` gets
    // the page's playlists (an entry that does not read is passed over; an empty page ends the
    // list), or none when the request failed.
    void getPlayLists(MusicSortType sort, int page, Playlists done,
                      int limitation = kPageSize) const;

private:
    ServerGateway& server_;
};

} // namespace halvoro
