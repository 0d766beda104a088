#pragma once

#include "core/model/store/InstallKeyStore.h"
#include "core/model/store/StorageManager.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

class Cipher;
class JsonTextWriter;

// The secrets of the local store: the signed-in user record ("user"), a guest's record
// ("guest"), a touch panel's registration with its private key and token ("tp_config") and the
// cached server settings ("ServerConfigs"). Each is stored as Base64 of
// AES-ECB (PKCS#7 padding for the records, zero padding for the settings) under this
// installation's random key, which lives apart from the store.
class SecureValues {
public:
    SecureValues(InstallKeyStore& keys, StorageManager& store) : _keys(keys), _store(store) {}

    // Each writer enciphers the text and stores it; false (logged) on any failure. Each reader
    // gives the text back, or none when nothing usable is stored: absent, no install key, a key
    // that does not decipher it, or (for the records) not JSON. Nothing else is changed. The
    // server settings are kept as the server wrote them, which need not be strict JSON: their
    // reader checks them.
    bool writeUser(std::string_view userJson);
    std::optional<std::string> readUser() const;
    bool writeGuest(std::string_view guestJson);
    std::optional<std::string> readGuest() const;
    bool writeTouchPanelConfig(std::string_view registrationJson);
    std::optional<std::string> readTouchPanelConfig() const;
    bool writeServerConfigs(std::string_view settingsJson);
    std::optional<std::string> readServerConfigs() const;

    // Writes a record into the writer it is given.
    using RecordWriter = std::function<void(JsonTextWriter& out)>;
    // As writeUser and writeGuest, with the record sealed as it is written, so that an account
    // of megabytes is never held whole as plain text. `expectedBytes`, the record's likely
    // length, sizes the sealed text at once. A record that throws while it is written is not
    // stored (logged), and the value stored before stays.
    bool writeUserRecord(const RecordWriter& write, std::size_t expectedBytes);
    bool writeGuestRecord(const RecordWriter& write, std::size_t expectedBytes);

private:
    enum class Padding { Pkcs7, Zeros };
    // Stores under `key` what `seal` gives under the install key; false (logged) on any
    // failure.
    bool storeSealed(std::string_view key, const std::function<std::string(const Cipher&)>& seal);
    bool writeRecord(std::string_view key, const RecordWriter& write, std::size_t expectedBytes);
    bool write(std::string_view key, std::string_view json, Padding padding);
    std::optional<std::string> read(std::string_view key, Padding padding,
                                    bool mustBeJson = true) const;

    InstallKeyStore& _keys;
    StorageManager& _store;
};

} // namespace halvoro
