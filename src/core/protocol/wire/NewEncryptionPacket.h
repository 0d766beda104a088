#pragma once

#include "core/protocol/wire/NewEncryptionHeader.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace halvoro {

class GcmCipher;

// An encrypted packet: the 20 header bytes in clear, then the body under AES-128-GCM with the
// header as additional data and its counter as nonce source, then the 16-byte tag.
class NewEncryptionPacket {
public:
    // The packet of `plaintext` under `key`. Throws NewEncryptionError for a key that is not 16
    // bytes.
    static QByteArray seal(const NewEncryptionHeader& header, const QByteArray& key,
                           const QByteArray& plaintext);
    // The same under a cipher kept for its key. Throws NewEncryptionError.
    static QByteArray seal(const NewEncryptionHeader& header, GcmCipher& cipher,
                           QByteArrayView plaintext);

    // Which of a board's keys opens its packet: the common key for a packet marked with the
    // common session and for the login reply, the session key for the rest.
    static const QByteArray& decryptionKey(const NewEncryptionHeader& header,
                                           const QByteArray& commonKey,
                                           const QByteArray& sessionKey);

    // The packet as a plain frame in the legacy layout: [0, group, command] and the plaintext.
    // A plain packet (encrypted flag clear) needs no key. None when the packet is shorter than
    // its header, the key is shorter than 16 bytes, or the body does not decrypt and verify.
    // Who sent it, and whether that board may send plain packets, is the caller's to check.
    static std::optional<QByteArray> open(const QByteArray& packet, const QByteArray& key);
    // The same under a cipher kept for its key.
    static std::optional<QByteArray> open(const QByteArray& packet, GcmCipher& cipher);
    // The plaintext of an encrypted packet whose header was read, in the legacy frame layout;
    // none when it does not decrypt and verify.
    static std::optional<QByteArray> openBody(const QByteArray& packet,
                                              const NewEncryptionHeader& header, GcmCipher& cipher);
};

} // namespace halvoro
