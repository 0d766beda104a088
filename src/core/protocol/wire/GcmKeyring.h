#pragma once

#include "core/protocol/wire/GcmCipher.h"

#include <memory>
#include <vector>

namespace halvoro {

// The ciphers of the keys in use, each made once. A link uses a handful of keys at a time (a
// common and a session key per board, the user key at a login); when more than `capacity` are
// held, the one used longest ago goes.
class GcmKeyring {
public:
    explicit GcmKeyring(std::size_t capacity = 64) : capacity_(capacity) {}

    // The cipher of `key`. Throws NewEncryptionError for a key that is not 16 bytes.
    GcmCipher& cipherFor(const QByteArray& key);

private:
    std::size_t capacity_;
    // Most recently used first: a board's replies keep finding their key at the front.
    std::vector<std::unique_ptr<GcmCipher>> ciphers_;
};

} // namespace halvoro
