/*
 * Supplies the cryptographic steps of the encrypted packets, on top of the GCM cipher class and
 * OpenSSL's key derivation. The calls that take a counter turn it into a nonce and pass it to the
 * calls that take a nonce, which size the output and run a cipher made for that one message. No
 * state is kept between calls, so it is up to the caller not to encrypt twice with the same key
 * and counter.
 */
#include "core/protocol/wire/NewEncryptionMethods.h"

#include "core/protocol/wire/GcmCipher.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <memory>

namespace halvoro {
namespace {

[[noreturn]] void refuse(const char* what) {
    throw NewEncryptionError(std::string("NewEncryption: ") + what);
}

} // namespace

// Counters that differ by a multiple of 2^32 give the same nonce, and GCM loses its protection
// when a nonce repeats under one key.
NewEncryptionMethods::Nonce NewEncryptionMethods::packetNonce(std::int64_t counter) {
    // The braces zero the array, which supplies the eight bytes after the counter: 258 gives 02 01
    // 00 00, then eight zeros.
    Nonce nonce{};
    writeUint32Le(counter, nonce.data());
    return nonce;
}

QByteArray NewEncryptionMethods::nonceFor(std::int64_t counter) {
    const Nonce nonce = packetNonce(counter);
    return QByteArray(nonce.data(), kNonceSize);
}

QByteArray NewEncryptionMethods::aesGcmEncrypt(const QByteArray& aad, std::int64_t counter,
                                               const QByteArray& key, const QByteArray& plaintext) {
    const Nonce nonce = packetNonce(counter);
    // fromRawData copies nothing, so the wrapped nonce is valid only while the local array lives,
    // which covers this call.
    return aesGcmEncryptWithNonce(aad, QByteArray::fromRawData(nonce.data(), kNonceSize), key,
                                  plaintext);
}

QByteArray NewEncryptionMethods::aesGcmDecrypt(const QByteArray& aad,
                                               const QByteArray& cipherWithTag,
                                               std::int64_t counter, const QByteArray& key) {
    const Nonce nonce = packetNonce(counter);
    return aesGcmDecryptWithNonce(aad, cipherWithTag,
                                  QByteArray::fromRawData(nonce.data(), kNonceSize), key);
}

QByteArray NewEncryptionMethods::aesGcmEncryptWithNonce(const QByteArray& aad,
                                                        const QByteArray& nonce,
                                                        const QByteArray& key,
                                                        const QByteArray& plaintext) {
    QByteArray output(plaintext.size() + kTagSize, Qt::Uninitialized);
    GcmCipher(key).seal(aad, nonce, plaintext, output.data());
    return output;
}

QByteArray NewEncryptionMethods::aesGcmDecryptWithNonce(const QByteArray& aad,
                                                        const QByteArray& cipherWithTag,
                                                        const QByteArray& nonce,
                                                        const QByteArray& key) {
    // A shorter input would make the size below negative. Exactly 16 bytes pass and stand for an
    // empty plaintext.
    if (cipherWithTag.size() < kTagSize) refuse("cipher too short");
    QByteArray plaintext(cipherWithTag.size() - kTagSize, Qt::Uninitialized);
    GcmCipher(key).open(aad, nonce, cipherWithTag, plaintext.data());
    return plaintext;
}

QByteArray NewEncryptionMethods::hkdfSha256(const QByteArray& inputKeyMaterial,
                                            const QByteArray& info, const QByteArray& salt) {
    // When the fetch fails no context is made either, so the single check below covers both
    // failures. The context is declared second and is therefore freed before the algorithm it came
    // from.
    std::unique_ptr<EVP_KDF, decltype(&EVP_KDF_free)> kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr),
                                                          EVP_KDF_free);
    std::unique_ptr<EVP_KDF_CTX, decltype(&EVP_KDF_CTX_free)> ctx(
        kdf ? EVP_KDF_CTX_new(kdf.get()) : nullptr, EVP_KDF_CTX_free);
    if (!ctx) refuse("HKDF unavailable");
    // OpenSSL reads the parameters without changing them; the casts only satisfy its C API.
    auto octets = [](const char* name, const QByteArray& bytes) {
        return OSSL_PARAM_construct_octet_string(name, const_cast<char*>(bytes.constData()),
                                                 size_t(bytes.size()));
    };
    // A writable array, because OpenSSL's constructor takes a non-const pointer; the size 0 passed
    // with it makes OpenSSL measure the string.
    char digest[] = "SHA256";
    // The entries point at the caller's bytes and at the digest name without copying them, so
    // these must stay unchanged until the derivation is done.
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
        refuse("HKDF failed");
    return output;
}

QByteArray NewEncryptionMethods::uint32To4BytesLe(std::int64_t value) {
    QByteArray bytes(4, Qt::Uninitialized);
    writeUint32Le(value, bytes.data());
    return bytes;
}

void NewEncryptionMethods::writeUint32Le(std::int64_t value, char* out) {
    // The conversion works modulo 2^32: 0x100000005 is written as 05 00 00 00, and -1 as four FF
    // bytes.
    const auto low = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[i] = char((low >> (8 * i)) & 0xFF);
}

} // namespace halvoro
