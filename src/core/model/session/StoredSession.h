#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class SecureValues;
class StorageManager;
class User;
struct SessionContext;

// The signed-in account as the store keeps it between runs: the whole record enciphered under
// the installation's key ("user", with the number under "mobile"), or a guest's ("guest", with
// its code under "uuid"). The record holds the account's tokens, so a key anyone could derive
// from the number or the code would leave it readable to whoever copies the store.
class StoredSession {
public:
    StoredSession(StorageManager& store, SecureValues& secrets)
        : store_(store), secrets_(secrets) {}

    // Writes "user" and then "mobile"; false when either failed.
    bool save(const User& user);
    // The stored account read for `context`; none when nothing is stored, or it does not
    // decipher or read (the caller signs out then).
    std::optional<std::shared_ptr<User>> restore(const SessionContext& context) const;
    bool hasUser() const;

    // Writes "guest" and then "uuid"; false when either failed.
    bool saveGuest(const User& user, const std::string& code);
    // The stored guest session when it belongs to `code` (or no code is stored); none without
    // one. Throws std::runtime_error when it is stored but does not decipher or read.
    std::optional<std::shared_ptr<User>> restoreGuest(const std::string& code,
                                                      const SessionContext& context) const;

private:
    // Stores the record as the guest's or the user's; false (logged) when it holds text that is
    // not UTF-8, or it could not be sealed or stored.
    bool seal(const User& user, bool guest);

    StorageManager& store_;
    SecureValues& secrets_;
    // The length of the last record written or read: the next one's sealed text is sized from
    // it at once instead of growing by doubling, which for megabytes costs a copy at each step
    // and fresh memory the system has to hand over page by page.
    mutable std::size_t recordBytes_ = 0;
};

} // namespace halvoro
