#pragma once

#include "core/model/store/InstallKeyStore.h"
#include "core/model/store/StorageManager.h"

#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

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

private:
    enum class Padding { Pkcs7, Zeros };
    bool write(std::string_view key, std::string_view json, Padding padding);
    std::optional<std::string> read(std::string_view key, Padding padding,
                                    bool mustBeJson = true) const;

    InstallKeyStore& _keys;
    StorageManager& _store;
};

} // namespace halvoro
