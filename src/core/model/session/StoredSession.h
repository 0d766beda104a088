#pragma once

#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class StorageManager;
class User;
struct SessionContext;

// The signed-in account as the store keeps it between runs: the whole record enciphered under
// a key text made from the account's mobile number ("user", with the number under "mobile"),
// or, for a guest, from the guest code ("guest", with the code under "uuid").
class StoredSession {
public:
    explicit StoredSession(StorageManager& store) : store_(store) {}

    // Writes "mobile" and then "user"; the result of the "user" write.
    bool save(const User& user);
    // The stored account read for `context`; none when nothing is stored, or it does not
    // decipher or read (the caller signs out then).
    std::optional<std::shared_ptr<User>> restore(const SessionContext& context) const;
    bool hasUser() const;

    // Writes "uuid" and then "guest"; the result of the "guest" write.
    bool saveGuest(const User& user, const std::string& code);
    // The stored guest session when it belongs to `code` (or no code is stored); none without
    // one. Throws std::runtime_error when it is stored but does not decipher or read.
    std::optional<std::shared_ptr<User>> restoreGuest(const std::string& code,
                                                      const SessionContext& context) const;

    // The key text of a record: Base64 of the UTF-8 bytes of `secret`.
    static std::string keyText(const std::string& secret);

private:
    StorageManager& store_;
};

} // namespace halvoro
