#pragma once

#include <cstdint>
#include <string>

namespace halvoro {

// The board that carries a shared item in its own building, as the server reports it.
struct SharedItemDevice {
    std::int64_t id = 0;
    std::string pk;
    std::string uid;
};

} // namespace halvoro
