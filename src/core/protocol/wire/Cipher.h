#pragma once

#include <QByteArray>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct evp_cipher_ctx_st;

namespace halvoro {

class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The legacy AES-ECB cipher with a text key: exactly 32 characters are read as 32 hexadecimal
// digits (16 bytes), any other text gives its UTF-8 bytes. 16, 24 or 32 key bytes select
// AES-128/192/256; any other length fails when the cipher is used. It enciphers board frame
// bodies, and the stored records and files that boards and the server expect in this form.
class Cipher {
public:
    // Throws CipherError for a 32-character key text that is not hexadecimal.
    explicit Cipher(std::string_view keyText);

    const QByteArray& key() const { return key_; }

    // AES-ECB with PKCS#7 padding (a whole block of 16s when the input is block-aligned).
    // Throws CipherError for an unusable key.
    QByteArray encrypt(const QByteArray& plain) const;
    // Base64 of `encrypt` of the UTF-8 text; "" on failure (logged).
    std::string encryptString(std::string_view text) const;
    // The UTF-8 text zero-padded to a whole number of blocks (nothing added when aligned),
    // enciphered without padding, as Base64; "" on failure (logged).
    std::string encryptStringWithZeroPadding(std::string_view text) const;
    // The same transformation as encryptStringWithZeroPadding, for texts sent to the server.
    std::string encryptStringForServer(std::string_view text) const;

    // AES-ECB without removing any padding, decoded as UTF-8 with malformed sequences replaced
    // by U+FFFD. Throws CipherError when the input is not a whole number of blocks.
    std::string decrypt(const QByteArray& cipherText) const;
    // Base64-decodes, then as `decrypt`. Throws CipherError.
    std::string decryptBase64(std::string_view base64) const;
    // Zero-pads the input to whole blocks and deciphers it without removing padding.
    QByteArray decryptBytes(const QByteArray& cipherText) const;
    // `plain` without its PKCS#7 padding when the tail is well-formed padding, else unchanged.
    static QByteArray withoutPadding(QByteArray plain);

private:
    QByteArray ecb(const QByteArray& input, bool encrypt, bool pkcs7) const;
    std::string zeroPaddedBase64(std::string_view text, const char* errorPrefix) const;
    QByteArray key_;
};

// Seals a text handed over piece by piece exactly as Cipher::encryptString() seals it whole
// (AES-ECB with PKCS#7 padding, as Base64), so that a record of megabytes is never held whole as
// plain text, nor copied from buffer to buffer on its way to the store.
class CipherSealer {
public:
    // `expectedBytes`, the plain text's likely length, sizes the sealed text at once. Throws
    // CipherError for an unusable key.
    explicit CipherSealer(const Cipher& cipher, std::size_t expectedBytes = 0);
    ~CipherSealer();
    CipherSealer(const CipherSealer&) = delete;
    CipherSealer& operator=(const CipherSealer&) = delete;

    // Throws CipherError.
    void append(std::string_view plain);
    // The Base64 text of everything appended, padded; the sealer is spent. Throws CipherError.
    std::string finish();

private:
    // Encodes the enciphered bytes in whole groups of three; the rest waits for more (all of
    // it at the end).
    void encode(bool last);

    std::unique_ptr<evp_cipher_ctx_st, void (*)(evp_cipher_ctx_st*)> context_;
    std::string enciphered_;
    std::string sealed_;
};

} // namespace halvoro
