#include "core/model/session/StoredSession.h"

#include "core/model/User.h"
#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/protocol/wire/Cipher.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <stdexcept>

namespace halvoro {

namespace {

std::string trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

// The deciphered text up to its last "}": the cipher leaves its padding in place.
std::string recordText(const std::string& deciphered) {
    std::string text = trimmed(deciphered);
    std::erase_if(text, [](char c) { return c == '\b' || c == '\0'; });
    const auto end = text.find_last_of('}');
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

std::shared_ptr<User> readRecord(const std::string& key, const std::string& stored,
                                 const SessionContext& context) {
    const std::string text = recordText(Cipher(key).decryptBase64(stored));
    const Json json = parseJson(text);
    if (!json.is_object()) throw std::runtime_error("the stored account is not a record");
    return User::fromJson(json, &context);
}

// The record enciphered under the key made from `secret`; "" when that key is unusable.
std::string sealedRecord(const User& user, const std::string& secret) {
    try {
        return Cipher(StoredSession::keyText(secret)).encryptString(user.toJson().dump());
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("account not stored: %1").arg(error.what()));
        return {};
    }
}

} // namespace

std::string StoredSession::keyText(const std::string& secret) {
    return QByteArray::fromStdString(secret).toBase64().toStdString();
}

bool StoredSession::save(const User& user) {
    const std::string sealed = sealedRecord(user, user.mobile);
    // A key the cipher cannot use leaves the last good copy rather than an empty one.
    if (sealed.empty()) return false;
    store_.writeString(storeKeys::mobile, user.mobile);
    return store_.writeString(storeKeys::user, sealed);
}

bool StoredSession::hasUser() const {
    return store_.containsKey(storeKeys::user);
}

std::optional<std::shared_ptr<User>> StoredSession::restore(const SessionContext& context) const {
    if (!hasUser()) return std::nullopt;
    try {
        return readRecord(keyText(store_.readString(storeKeys::mobile)),
                          store_.readString(storeKeys::user), context);
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("stored account unreadable: %1").arg(error.what()));
        return std::nullopt;
    }
}

bool StoredSession::saveGuest(const User& user, const std::string& code) {
    const std::string sealed = sealedRecord(user, code);
    if (sealed.empty()) return false;
    store_.writeString(storeKeys::uuid, code);
    return store_.writeString(storeKeys::guest, sealed);
}

std::optional<std::shared_ptr<User>>
StoredSession::restoreGuest(const std::string& code, const SessionContext& context) const {
    const bool sameCode =
        !store_.containsKey(storeKeys::uuid) || store_.readString(storeKeys::uuid) == code;
    if (!sameCode || !store_.containsKey(storeKeys::guest)) return std::nullopt;
    return readRecord(keyText(code), store_.readString(storeKeys::guest), context);
}

} // namespace halvoro
