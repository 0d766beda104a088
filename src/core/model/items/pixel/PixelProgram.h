#pragma once

#include <cstdint>
#include <string>

namespace halvoro {

// A light program that the board stores for a pixel strip, as the board's program list names it.
struct PixelProgram {
    // The strip's item id.
    std::int64_t item = 0;
    std::string name{};
    // Also the program's file name in the strip's folder on the board.
    std::string id{};
};

} // namespace halvoro
