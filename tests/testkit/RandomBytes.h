#pragma once

#include <QByteArray>
#include <QRandomGenerator>

#include <cstdint>

namespace halvoro::test {

// `size` bytes of every value, the same for the same seed: a file's content that no cut at a
// zero byte or a padding rule can pass by accident.
inline QByteArray randomBytes(qsizetype size, std::uint32_t seed = 20261214) {
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(seed);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

} // namespace halvoro::test
