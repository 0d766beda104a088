#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace halvoro {

class NewEncryptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The primitives of the encrypted packet: AES-128-GCM with a 12-byte nonce and a 16-byte tag,
// and HKDF-SHA256 with a 16-byte output. Synchronous; every failure throws NewEncryptionError.
// The GCM functions here set a key up for one message; a link reuses keys through GcmCipher.
class NewEncryptionMethods {
public:
    static constexpr qsizetype kKeySize = 16;
    static constexpr qsizetype kNonceSize = 12;
    static constexpr qsizetype kTagSize = 16;

    // The ciphertext (as long as the plaintext) followed by the tag, under the nonce of `counter`.
    static QByteArray aesGcmEncrypt(const QByteArray& aad, std::int64_t counter,
                                    const QByteArray& key, const QByteArray& plaintext);
    // The last 16 bytes are the tag, the rest the ciphertext. Throws "NewEncryption: cipher too
    // short" for fewer than 16 bytes, and throws when the tag does not verify.
    static QByteArray aesGcmDecrypt(const QByteArray& aad, const QByteArray& cipherWithTag,
                                    std::int64_t counter, const QByteArray& key);

    using Nonce = std::array<char, kNonceSize>;
    // The packet nonce: the counter's low 32 bits little-endian, then eight zero bytes.
    static Nonce packetNonce(std::int64_t counter);
    static QByteArray nonceFor(std::int64_t counter);
    // The same cipher under any nonce.
    static QByteArray aesGcmEncryptWithNonce(const QByteArray& aad, const QByteArray& nonce,
                                             const QByteArray& key, const QByteArray& plaintext);
    static QByteArray aesGcmDecryptWithNonce(const QByteArray& aad, const QByteArray& cipherWithTag,
                                             const QByteArray& nonce, const QByteArray& key);

    // HKDF (RFC 5869) over HMAC-SHA256, 16 bytes of output.
    static QByteArray hkdfSha256(const QByteArray& inputKeyMaterial, const QByteArray& info,
                                 const QByteArray& salt);
    // The low 32 bits of `value`, little-endian.
    static QByteArray uint32To4BytesLe(std::int64_t value);
    static void writeUint32Le(std::int64_t value, char* out);
};

} // namespace halvoro
