#pragma once

#include <cstdint>

namespace halvoro {

// The signed-in account (and a building member). Only the identity is here yet; the full
// record arrives with the domain model.
class User {
public:
    std::int64_t id = 0;
    bool guest = false;
    std::int64_t guestDeviceUserId = 0;
};

} // namespace halvoro
