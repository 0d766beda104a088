#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

namespace halvoro {

// The CRC-32 that a board's microcontroller computes over file chunks: polynomial 0x04C11DB7 on
// little-endian 32-bit words, initial value 0xFFFFFFFF, no reflection, no final XOR. It equals
// CRC-32/MPEG-2 over the same bytes with each group of four reversed.
class STM32CRC {
public:
    // Entry i: i << 28 shifted left four times through the polynomial.
    static const std::array<std::uint32_t, 16>& table();

    // Back to 0xFFFFFFFF.
    void reset() { crc = 0xFFFFFFFF; }
    // Feeds whole words; a last group of fewer than four bytes is completed with zero bytes, so
    // split data only at multiples of 4 bytes.
    void update(QByteArrayView bytes);

    // The running checksum; the result after the last update.
    std::uint32_t crc = 0xFFFFFFFF;
};

} // namespace halvoro
