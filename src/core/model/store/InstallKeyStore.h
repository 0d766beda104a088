#pragma once

#include <QByteArray>

#include <optional>

namespace halvoro {

// Where this installation keeps the random key that enciphers the secrets of the local store.
// The key is never stored beside the data it protects.
class InstallKeyStore {
public:
    static constexpr int kKeyBytes = 16;

    virtual ~InstallKeyStore() = default;

    // The stored key; none when there is none yet or it cannot be read or unsealed (logged).
    virtual std::optional<QByteArray> readKey() = 0;
    // A new random key stored in place of any previous one (which is set aside, not
    // destroyed); none when it cannot be made or stored (logged).
    virtual std::optional<QByteArray> createKey() = 0;

    // The stored key, made on first use.
    std::optional<QByteArray> keyForWriting() {
        if (auto key = readKey()) return key;
        return createKey();
    }
};

} // namespace halvoro
