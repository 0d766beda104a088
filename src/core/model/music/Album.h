#pragma once

#include "core/model/music/MusicModel.h"

#include <string>

namespace halvoro {

// An album of the online library.
struct Album : MusicModel {
    static constexpr MusicModelType modelType = MusicModelType::album;
    // The album's Persian name.
    std::string faName;
};

} // namespace halvoro
