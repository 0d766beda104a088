#pragma once

#include "core/model/music/MusicModel.h"

#include <string>

namespace halvoro {

// An artist of the online library.
struct Artist : MusicModel {
    static constexpr MusicModelType modelType = MusicModelType::artist;
    // The artist's Persian name.
    std::string faName;
    // The featured (wide) cover's address; "" when none.
    std::string specialCover;
    // The signed-in user follows the artist.
    bool following = false;
};

} // namespace halvoro
