#pragma once

#include <string>

namespace halvoro {

// One voice recording on a board.
struct VoiceRecord {
    // The file name ("name").
    std::string name{};
};

} // namespace halvoro
