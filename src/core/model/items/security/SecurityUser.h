#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class Building;
class User;

// One user of an alarm panel, as the server keeps it in the panel item's options.
struct SecurityUser {
    // Id of a member of the building.
    std::int64_t userId = 0;
    // 1 for the panel's administrator.
    std::int64_t isAdmin = 0;
    // 1 when the panel calls this user on an alarm.
    std::int64_t call = 0;
    // The user's 4-digit panel code, enciphered, as Base64 text.
    std::string password{};

    // An options entry {"user_id", "is_admin", "call", "password"}; throws
    // json::JsonReadError for a missing id or admin flag or a mistyped key.
    static SecurityUser fromJson(const Json& json);
    // The building member with the user id, or null.
    std::shared_ptr<User> getUser(const Building& building) const;
    // The panel code in plain text, or none when the member is missing or the code does not
    // decipher. The key comes from the member's own mobile number and is never kept.
    std::optional<std::string> decryptedPassword(const Building& building) const;
    // The same, with the member already found.
    std::optional<std::string> decryptedPassword(const User& member) const;
};

} // namespace halvoro
