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

} // namespace

bool StoredSession::seal(const User& user, bool guest) {
    // Written straight as text and sealed as it goes: building a large account as a document,
    // or holding it whole as text, would cost several times the writing, inside the
    // synchronisation.
    std::size_t written = 0;
    const auto write = [&user, &written](JsonTextWriter& out) {
        user.write(out);
        written = out.size();
    };
    const bool stored = guest ? secrets_.writeGuestRecord(write, recordBytes_)
                              : secrets_.writeUserRecord(write, recordBytes_);
    if (stored) recordBytes_ = written;
    return stored;
}

bool StoredSession::save(const User& user) {
    // A record that cannot be sealed leaves the last good copy rather than an empty one.
    if (!seal(user, false)) return false;
    return store_.writeString(storeKeys::mobile, user.mobile);
}

bool StoredSession::hasUser() const {
    return store_.containsKey(storeKeys::user);
}

std::optional<std::shared_ptr<User>> StoredSession::restore(const SessionContext& context) const {
    const auto text = secrets_.readUser();
    if (!text) return std::nullopt;
    recordBytes_ = text->size();
    try {
        return readRecord(*text, context);
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("stored account unreadable: %1").arg(error.what()));
        return std::nullopt;
    }
}

bool StoredSession::saveGuest(const User& user, const std::string& code) {
    if (!seal(user, true)) return false;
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
