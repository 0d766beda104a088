#pragma once

#include <cstdint>
#include <string>

namespace halvoro {

// One selectable input of a music player.
struct VolumeInput {
    std::string name{};
    std::int64_t id = 0;
};

} // namespace halvoro
