/*
 * Finds or makes the cipher of a key and moves it to the front, so the back holds the one to drop.
 */
#include "core/protocol/wire/GcmKeyring.h"

#include <algorithm>

namespace halvoro {

GcmCipher& GcmKeyring::cipherFor(const QByteArray& key) {
    auto found = std::find_if(ciphers_.begin(), ciphers_.end(),
                              [&key](const auto& cipher) { return cipher->hasKey(key); });
    if (found == ciphers_.end()) {
        // Made before anything is dropped, so a key that throws costs no held cipher. A capacity
        // of 0 acts as 1.
        auto made = std::make_unique<GcmCipher>(key);
        if (ciphers_.size() >= std::max<std::size_t>(capacity_, 1)) ciphers_.pop_back();
        ciphers_.insert(ciphers_.begin(), std::move(made));
    } else {
        std::rotate(ciphers_.begin(), found, found + 1);
    }
    // The reference holds until this cipher is dropped: reordering moves only the pointers.
    return *ciphers_.front();
}

} // namespace halvoro
