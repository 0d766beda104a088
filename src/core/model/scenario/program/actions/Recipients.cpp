/*
 * Looks up a building's user by id, skipping null entries, and filters typed text into a phone
 * number.
 */
#include "core/model/scenario/program/actions/Recipients.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"

namespace halvoro {

const User* buildingUser(const Building& building, std::int64_t userId) {
    for (const auto& user : building.users)
        if (user && user->id == userId) return user.get();
    return nullptr;
}

std::string buildingUserName(const Building& building, std::int64_t userId) {
    const User* user = buildingUser(building, userId);
    return user ? user->name : std::string();
}

std::string typedPhoneNumber(std::string_view typed) {
    std::string number;
    for (const char c : typed) {
        if (number.size() == kPhoneNumberDigits) break;
        // Compares single bytes, so digits of other scripts, which UTF-8 spells with bytes above
        // 127, are dropped like letters and signs.
        if (c >= '0' && c <= '9') number += c;
    }
    return number;
}

} // namespace halvoro
