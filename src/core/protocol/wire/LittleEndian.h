#pragma once

#include <QByteArray>

#include <cstdint>

namespace halvoro {

// The boards' binary fields are unsigned 32-bit little-endian.
inline std::uint32_t readUint32Le(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

inline void appendUint32Le(QByteArray& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace halvoro
