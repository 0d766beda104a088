#pragma once

#include "core/model/music/MusicModel.h"

#include <cstdint>
#include <string>

namespace halvoro {

// One playlist of the online music library.
struct Playlist : MusicModel {
    static constexpr MusicModelType modelType = MusicModelType::playlist;
    // The owner.
    std::int64_t userId = 0;
    std::string userName;
    bool isPublic = false;
    // The featured (wide) cover's address; "" when none.
    std::string specialCover;
    // The signed-in user follows the playlist.
    bool following = false;
    // The song the list was asked about is in this playlist.
    bool inPlaylist = false;
};

} // namespace halvoro
