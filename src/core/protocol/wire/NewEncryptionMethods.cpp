#include "core/protocol/wire/NewEncryptionMethods.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <memory>

namespace halvoro {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

[[noreturn]] void fail(const char* what) {
    throw NewEncryptionError(std::string("NewEncryption: ") + what);
}

// Fetched once: OpenSSL 3 looks a cipher up by name on every set-up unless it is handed an
// explicitly fetched one, which costs more than sealing a small packet.
const EVP_CIPHER* aes128Gcm() {
    static const std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> cipher(
        EVP_CIPHER_fetch(nullptr, "AES-128-GCM", nullptr), EVP_CIPHER_free);
    if (!cipher) fail("AES-128-GCM is not available");
    return cipher.get();
}

// A GCM context set up for one direction with the key and nonce, the AAD already fed in.
CipherContext gcmContext(bool encrypt, const QByteArray& aad, const QByteArray& nonce,
                         const QByteArray& key) {
    if (key.size() != NewEncryptionMethods::kKeySize) fail("key must be 16 bytes");
    if (nonce.isEmpty()) fail("empty nonce");
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int unused = 0;
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), aes128Gcm(), nullptr, nullptr, nullptr, encrypt) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(nonce.size()), nullptr) != 1 ||
        EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, bytesOf(key), bytesOf(nonce), encrypt) !=
            1 ||
        (!aad.isEmpty() &&
         EVP_CipherUpdate(ctx.get(), nullptr, &unused, bytesOf(aad), int(aad.size())) != 1))
        fail("cipher set-up failed");
    return ctx;
}

// Runs `input` through the context; the output has the input's length.
QByteArray process(EVP_CIPHER_CTX* ctx, const QByteArray& input) {
    QByteArray output(input.size(), Qt::Uninitialized);
    int written = 0;
    if (!input.isEmpty() && EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(output.data()),
                                             &written, bytesOf(input), int(input.size())) != 1)
        fail("cipher failed");
    return output;
}

} // namespace

QByteArray NewEncryptionMethods::nonceFor(std::int64_t counter) {
    QByteArray nonce = uint32To4BytesLe(counter);
    return nonce.append(kNonceSize - nonce.size(), '\0');
}

QByteArray NewEncryptionMethods::aesGcmEncrypt(const QByteArray& aad, std::int64_t counter,
                                               const QByteArray& key, const QByteArray& plaintext) {
    return aesGcmEncryptWithNonce(aad, nonceFor(counter), key, plaintext);
}

QByteArray NewEncryptionMethods::aesGcmDecrypt(const QByteArray& aad,
                                               const QByteArray& cipherWithTag,
                                               std::int64_t counter, const QByteArray& key) {
    return aesGcmDecryptWithNonce(aad, cipherWithTag, nonceFor(counter), key);
}

QByteArray NewEncryptionMethods::aesGcmEncryptWithNonce(const QByteArray& aad,
                                                        const QByteArray& nonce,
                                                        const QByteArray& key,
                                                        const QByteArray& plaintext) {
    CipherContext ctx = gcmContext(true, aad, nonce, key);
    QByteArray output = process(ctx.get(), plaintext);
    QByteArray tag(kTagSize, Qt::Uninitialized);
    unsigned char rest[kTagSize]; // GCM writes nothing at the end; OpenSSL wants a buffer
    int finalWritten = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), rest, &finalWritten) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagSize), tag.data()) != 1)
        fail("cipher failed");
    return output.append(tag);
}

QByteArray NewEncryptionMethods::aesGcmDecryptWithNonce(const QByteArray& aad,
                                                        const QByteArray& cipherWithTag,
                                                        const QByteArray& nonce,
                                                        const QByteArray& key) {
    if (cipherWithTag.size() < kTagSize) fail("cipher too short");
    CipherContext ctx = gcmContext(false, aad, nonce, key);
    QByteArray plaintext = process(ctx.get(), cipherWithTag.first(cipherWithTag.size() - kTagSize));
    QByteArray tag = cipherWithTag.last(kTagSize);
    unsigned char rest[kTagSize]; // GCM writes nothing at the end; OpenSSL wants a buffer
    int finalWritten = 0;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), rest, &finalWritten) != 1)
        fail("authentication failed");
    return plaintext;
}

QByteArray NewEncryptionMethods::hkdfSha256(const QByteArray& inputKeyMaterial,
                                            const QByteArray& info, const QByteArray& salt) {
    std::unique_ptr<EVP_KDF, decltype(&EVP_KDF_free)> kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr),
                                                          EVP_KDF_free);
    std::unique_ptr<EVP_KDF_CTX, decltype(&EVP_KDF_CTX_free)> ctx(
        kdf ? EVP_KDF_CTX_new(kdf.get()) : nullptr, EVP_KDF_CTX_free);
    if (!ctx) fail("HKDF unavailable");
    // OpenSSL reads the parameters without changing them; the casts only satisfy its C API.
    auto octets = [](const char* name, const QByteArray& bytes) {
        return OSSL_PARAM_construct_octet_string(name, const_cast<char*>(bytes.constData()),
                                                 size_t(bytes.size()));
    };
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        octets(OSSL_KDF_PARAM_KEY, inputKeyMaterial),
        octets(OSSL_KDF_PARAM_SALT, salt),
        octets(OSSL_KDF_PARAM_INFO, info),
        OSSL_PARAM_construct_end(),
    };
    QByteArray output(kKeySize, Qt::Uninitialized);
    if (EVP_KDF_derive(ctx.get(), reinterpret_cast<unsigned char*>(output.data()),
                       size_t(output.size()), params) != 1)
        fail("HKDF failed");
    return output;
}

QByteArray NewEncryptionMethods::uint32To4BytesLe(std::int64_t value) {
    const auto low = static_cast<std::uint32_t>(value);
    QByteArray bytes(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((low >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace halvoro
