#include "core/model/session/StoredSession.h"

#include "core/model/User.h"
#include "core/model/store/SecureValues.h"
#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonTextWriter.h"

#include <stdexcept>

namespace halvoro {

namespace {

std::shared_ptr<User> readRecord(const std::string& text, const SessionContext& context) {
    const Json json = parseJson(text);
    if (!json.is_object()) throw std::runtime_error("the stored account is not a record");
    return User::fromJson(json, &context);
}

// The record's JSON text; none (logged) when it holds text that is not UTF-8.
std::optional<std::string> recordText(const User& user) {
    try {
        // Written straight as text: building a large account as a document first would cost
        // several times the writing, inside the synchronisation.
        JsonTextWriter writer;
        user.write(writer);
        return writer.take();
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("account not stored: %1").arg(error.what()));
        return std::nullopt;
    }
}

} // namespace

bool StoredSession::save(const User& user) {
    // A record that cannot be sealed leaves the last good copy rather than an empty one.
    const auto text = recordText(user);
    if (!text || !secrets_.writeUser(*text)) return false;
    return store_.writeString(storeKeys::mobile, user.mobile);
}

bool StoredSession::hasUser() const {
    return store_.containsKey(storeKeys::user);
}

std::optional<std::shared_ptr<User>> StoredSession::restore(const SessionContext& context) const {
    const auto text = secrets_.readUser();
    if (!text) return std::nullopt;
    try {
        return readRecord(*text, context);
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("stored account unreadable: %1").arg(error.what()));
        return std::nullopt;
    }
}

bool StoredSession::saveGuest(const User& user, const std::string& code) {
    const auto text = recordText(user);
    if (!text || !secrets_.writeGuest(*text)) return false;
    return store_.writeString(storeKeys::uuid, code);
}

std::optional<std::shared_ptr<User>>
StoredSession::restoreGuest(const std::string& code, const SessionContext& context) const {
    const bool sameCode =
        !store_.containsKey(storeKeys::uuid) || store_.readString(storeKeys::uuid) == code;
    if (!sameCode || !store_.containsKey(storeKeys::guest)) return std::nullopt;
    const auto text = secrets_.readGuest();
    if (!text) throw std::runtime_error("the stored guest session does not decipher");
    return readRecord(*text, context);
}

} // namespace halvoro
