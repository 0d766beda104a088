#pragma once

#include <string>

namespace halvoro {

// Which picture shows what a player plays; the screens draw it.
struct PlayerCover {
    enum class Kind {
        // The default disc.
        musicDisc,
        bluetooth,
        // The picture at `url`, the disc while it does not load.
        online,
        // The picture of the player's pushed song (`localSong`), the disc when it has none.
        localSong,
    };

    Kind kind = Kind::musicDisc;
    std::string url;

    bool operator==(const PlayerCover&) const = default;
};

} // namespace halvoro
