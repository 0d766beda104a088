/*
 * Reads an alarm panel's user from the server's options through one field table and, on request,
 * deciphers that user's panel code. The record holds only the member's id, so each lookup searches
 * the building's users again, and the deciphered code is returned without being stored.
 */
#include "core/model/items/security/SecurityUser.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/protocol/wire/Cipher.h"
#include "core/support/AppLogger.h"
#include "core/support/AsciiText.h"
#include "core/support/JsonFields.h"

#include <QByteArray>

namespace halvoro {
namespace {

std::string trimmed(std::string_view text) {
    return std::string(trimAscii(text));
}

constexpr json::Field<SecurityUser> securityUserFields[] = {
    json::field<&SecurityUser::userId>("user_id", json::required),
    json::field<&SecurityUser::isAdmin>("is_admin", json::required),
    json::field<&SecurityUser::call>("call"),
    json::field<&SecurityUser::password>("password"),
};

} // namespace

SecurityUser SecurityUser::fromJson(const Json& json) {
    SecurityUser user;
    json::read(json, user, securityUserFields);
    return user;
}

std::shared_ptr<User> SecurityUser::getUser(const Building& building) const {
    for (const auto& member : building.users)
        if (member && member->id == userId) return member;
    return nullptr;
}

std::optional<std::string> SecurityUser::decryptedPassword(const Building& building) const {
    const auto member = getUser(building);
    return member ? decryptedPassword(*member) : std::nullopt;
}

std::optional<std::string> SecurityUser::decryptedPassword(const User& member) const {
    try {
        // The key is the Base64 text of the mobile number's characters: "12" would give "MTI=".
        const std::string key = QByteArray::fromStdString(member.mobile).toBase64().toStdString();
        std::string code = trimmed(Cipher(key).decryptBase64(password));
        // Backspaces and NULs are dropped wherever they stand; the second trim catches any blank
        // this leaves at an end.
        std::erase_if(code, [](char c) { return c == '\b' || c == '\0'; });
        return trimmed(code);
    } catch (const std::exception&) {
        // The log gets the user id, not the code or the key.
        AppLogger::d(QStringLiteral("panel code of user %1 not deciphered").arg(userId));
        return std::nullopt;
    }
}

} // namespace halvoro
