#pragma once

#include "core/support/Json.h"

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

    // A board entry {"index", "code", "name", "enableKey", "disableKey"}; without a name the
    // remote is called "ریموت " and its index. Throws json::JsonReadError for a mistyped key.
    static SecurityRemote fromJson(const Json& json);
};

} // namespace halvoro
