/*
 * Seals and opens messages with AES-128-GCM, keeping one OpenSSL context per direction between
 * messages. Both seal and open begin with start, which keys the direction's context on first use
 * and afterwards sets only the nonce and the additional data. nonceSizes_ remembers the nonce
 * length each context is set to, so that it is changed only when it differs. Bad lengths and
 * OpenSSL failures are thrown as NewEncryptionError.
 */
#include "core/protocol/wire/GcmCipher.h"

#include "core/protocol/wire/NewEncryptionMethods.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace halvoro {
namespace {

[[noreturn]] void fail(const char* what) {
    throw NewEncryptionError(std::string("NewEncryption: ") + what);
}

const unsigned char* bytesOf(QByteArrayView bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// Fetched once: OpenSSL 3 looks a cipher up by name on every set-up unless it is handed an
// explicitly fetched one, which costs more than sealing a small packet.
const EVP_CIPHER* aes128Gcm() {
    static const std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> cipher(
        EVP_CIPHER_fetch(nullptr, "AES-128-GCM", nullptr), EVP_CIPHER_free);
    if (!cipher) fail("AES-128-GCM is not available");
    return cipher.get();
}

} // namespace

void GcmCipher::ContextFree::operator()(evp_cipher_ctx_st* context) const {
    EVP_CIPHER_CTX_free(context); // wipes the key schedule
}

GcmCipher::GcmCipher(const QByteArray& key) : key_(key) {
    if (key.size() != kKeySize) fail("key must be 16 bytes");
    // QByteArray shares its bytes between copies. Detaching gives this object its own, so the
    // destructor wipes the bytes that were in use and leaves the caller's key alone.
    key_.detach();
}

GcmCipher::~GcmCipher() {
    // Unlike a plain memset just before the memory is released, this call isn't optimised away.
    OPENSSL_cleanse(key_.data(), size_t(key_.size()));
}

evp_cipher_ctx_st* GcmCipher::start(bool encrypt, QByteArrayView aad, QByteArrayView nonce) {
    if (nonce.isEmpty()) fail("empty nonce");
    Context& context = encrypt ? sealing_ : opening_;
    qsizetype& nonceSize = nonceSizes_[encrypt ? 0 : 1];
    const int direction = encrypt ? 1 : 0;
    if (!context) {
        // Built in a local and moved into the member only once keyed, so a failed set-up leaves
        // the member null and the next call starts afresh.
        Context made(EVP_CIPHER_CTX_new());
        if (!made || EVP_CipherInit_ex(made.get(), aes128Gcm(), nullptr, bytesOf(key_), nullptr,
                                       direction) != 1)
            fail("cipher set-up failed");
        context = std::move(made);
        nonceSize = 12; // the cipher's own default
    }
    int unused = 0;
    // The order matters: the nonce length comes before the nonce, whose bytes are read by that
    // length, and the additional data before any message bytes. The null cipher and key keep the
    // key schedule already made.
    if ((nonce.size() != nonceSize && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN,
                                                          int(nonce.size()), nullptr) != 1) ||
        EVP_CipherInit_ex(context.get(), nullptr, nullptr, nullptr, bytesOf(nonce), direction) !=
            1 ||
        (!aad.isEmpty() &&
         EVP_CipherUpdate(context.get(), nullptr, &unused, bytesOf(aad), int(aad.size())) != 1))
        fail("cipher set-up failed");
    nonceSize = nonce.size();
    return context.get();
}

// Used nonces aren't tracked here; as GCM requires, the caller must not repeat one under the same
// key.
void GcmCipher::seal(QByteArrayView aad, QByteArrayView nonce, QByteArrayView plain, char* out) {
    evp_cipher_ctx_st* context = start(true, aad, nonce);
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    int written = 0;
    int finalWritten = 0;
    // GCM ciphertext is as long as its plaintext, so 20 bytes give 20 and the tag fills bytes 20
    // to 35. The tag can be fetched only after the final step; an empty `plain` yields the tag
    // alone.
    if ((!plain.isEmpty() &&
         EVP_EncryptUpdate(context, bytes, &written, bytesOf(plain), int(plain.size())) != 1) ||
        EVP_EncryptFinal_ex(context, bytes + written, &finalWritten) != 1 ||
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, int(kTagSize), bytes + plain.size()) !=
            1)
        fail("cipher failed");
}

void GcmCipher::open(QByteArrayView aad, QByteArrayView nonce, QByteArrayView cipherWithTag,
                     char* out) {
    // Exactly 16 bytes are accepted: an empty message whose tag still vouches for the additional
    // data.
    if (cipherWithTag.size() < kTagSize) fail("cipher too short");
    evp_cipher_ctx_st* context = start(false, aad, nonce);
    const QByteArrayView cipherText = cipherWithTag.first(cipherWithTag.size() - kTagSize);
    // OpenSSL takes the expected tag through a mutable pointer; it only reads it.
    std::array<unsigned char, kTagSize> tag;
    std::copy_n(bytesOf(cipherWithTag.last(kTagSize)), kTagSize, tag.begin());
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    int written = 0;
    int finalWritten = 0;
    if (!cipherText.isEmpty() && EVP_DecryptUpdate(context, bytes, &written, bytesOf(cipherText),
                                                   int(cipherText.size())) != 1)
        fail("cipher failed");
    // The tag must be set before the final step, which compares it. By then the plaintext is
    // already in `out`, which is why a caller must discard it on a throw.
    if (EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context, bytes + written, &finalWritten) != 1)
        fail("authentication failed");
}

} // namespace halvoro
