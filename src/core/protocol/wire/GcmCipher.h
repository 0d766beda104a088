#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <memory>

struct evp_cipher_ctx_st;

namespace halvoro {

// AES-128-GCM under one key whose key schedule is made once: each message then only sets its
// nonce, which is most of the cost of sealing a small packet. One direction at a time, on one
// thread. The key is wiped when the cipher goes. Every failure throws NewEncryptionError.
class GcmCipher {
public:
    static constexpr qsizetype kKeySize = 16;
    static constexpr qsizetype kTagSize = 16;

    // Throws for a key that is not 16 bytes.
    explicit GcmCipher(const QByteArray& key);
    ~GcmCipher();
    GcmCipher(const GcmCipher&) = delete;
    GcmCipher& operator=(const GcmCipher&) = delete;

    bool hasKey(const QByteArray& key) const { return key == key_; }

    // Writes the ciphertext of `plain` and then the tag to `out`, which holds plain.size() + 16
    // bytes and may not overlap the input.
    void seal(QByteArrayView aad, QByteArrayView nonce, QByteArrayView plain, char* out);
    // Writes the plaintext of `cipherWithTag` (its last 16 bytes are the tag) to `out`, which
    // holds cipherWithTag.size() - 16 bytes. Throws for fewer than 16 bytes and when the tag does
    // not verify; `out` then holds nothing to use.
    void open(QByteArrayView aad, QByteArrayView nonce, QByteArrayView cipherWithTag, char* out);

private:
    struct ContextFree {
        void operator()(evp_cipher_ctx_st* context) const;
    };
    using Context = std::unique_ptr<evp_cipher_ctx_st, ContextFree>;

    // The context of the direction, keyed on first use, set to `nonce` and fed `aad`.
    evp_cipher_ctx_st* start(bool encrypt, QByteArrayView aad, QByteArrayView nonce);

    QByteArray key_;
    Context sealing_;
    Context opening_;
    std::array<qsizetype, 2> nonceSizes_{0, 0};
};

} // namespace halvoro
