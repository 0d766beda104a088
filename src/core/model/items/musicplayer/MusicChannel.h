#pragma once

#include <cstdint>

namespace halvoro {

// One speaker output of a music player and the building region its speakers are in.
struct MusicChannel {
    // The output's configured level.
    std::int64_t volume = 0;
    // 1 to 4: the output ch1 to ch4 of the player's volume.
    std::int64_t channel = 0;
    // 0 for none.
    std::int64_t regionId = 0;
};

} // namespace halvoro
