#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <functional>
#include <string>

namespace halvoro {

// Who and what a log entry names, as its sentence writes them; each gives "نامشخص" (or a
// sentence with it) for an id it does not know.
struct SecurityLogNames {
    // "کاربر " and a member's name, or "کارمند " and an employee id.
    std::function<std::string(std::int64_t userId)> user;
    // "سنسور " and an item's name.
    std::function<std::string(std::int64_t itemId)> sensor;
    // A learned remote by either of its keys.
    std::function<std::string(std::int64_t key)> remote;
    std::function<std::string(const std::string& programId)> program;
};

// Gives an entry of the panel's log its event's flags and sentence; converting twice changes
// nothing. Throws json::JsonReadError when its "id" is not of its code's type, after its flag.
void convertSecurityLog(Json& entry, const SecurityLogNames& names);

// The name the log gives what it cannot find.
inline const std::string kSecurityLogUnknown = "نامشخص";

} // namespace halvoro
