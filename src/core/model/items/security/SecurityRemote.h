#pragma once

#include <cstdint>
#include <string>

namespace halvoro {

// An RF remote the alarm panel has learned, with the key codes that arm and disarm it.
struct SecurityRemote {
    std::string name{};
    // The remote's identity.
    std::int64_t code = 0;
    std::int64_t enableKey = 0;
    std::int64_t disableKey = 0;
};

} // namespace halvoro
