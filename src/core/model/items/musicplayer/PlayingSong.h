#pragma once

#include "core/model/music/Song.h"

namespace halvoro {

// One entry of the queue of files of this computer a player plays: the song, its `index` its
// place in the queue, and whether it was played.
struct PlayingSong {
    Song song;
    bool played = false;
};

} // namespace halvoro
