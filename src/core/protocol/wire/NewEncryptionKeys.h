#pragma once

#include <QByteArray>

#include <string_view>

namespace halvoro {

// The 16-byte keys of a board's encrypted packets. The static key comes from the board's key
// text; the user and common keys are HKDF of it with the info label (a setting shared with the
// firmware) followed by the board's id; the session key is HKDF of the common key with the login
// reply's session info.
class NewEncryptionKeys {
public:
    // A trimmed text of exactly 32 hexadecimal digits gives its 16 bytes; any other text its
    // UTF-8 bytes cut or zero-filled to 16.
    static QByteArray stringTo16Bytes(std::string_view keyText);
    // The static key of a board whose key text (`KnxDevice::generateEncryptionKey`) is this.
    static QByteArray staticKeyFromDevice(std::string_view deviceKeyText) {
        return stringTo16Bytes(deviceKeyText);
    }
    // The user key (salt: the client's device user id) or the common key (salt: the common
    // session id the board announced), each as 4 little-endian bytes. Empty when the derivation
    // fails.
    static QByteArray makeCommonKey(std::string_view infoLabel, std::string_view boardIdText,
                                    const QByteArray& salt, const QByteArray& staticKey);
    // Throws NewEncryptionError when the derivation fails.
    static QByteArray makeSessionKey(const QByteArray& salt, const QByteArray& info,
                                     const QByteArray& commonKey);
};

} // namespace halvoro
