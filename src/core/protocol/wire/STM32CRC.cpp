/*
 * Computes the checksum four bits at a time: each little-endian word is XORed into the running
 * value, which eight table lookups then shift through. The value carries over from one update to
 * the next, so an unrelated chunk needs a reset first.
 */
#include "core/protocol/wire/STM32CRC.h"

namespace halvoro {
namespace {

constexpr std::uint32_t kPolynomial = 0x04C11DB7;

constexpr std::array<std::uint32_t, 16> makeTable() {
    std::array<std::uint32_t, 16> table{};
    for (std::uint32_t i = 0; i < 16; ++i) {
        // Entry 1 starts at 0x10000000; three shifts bring it to 0x80000000 and the fourth leaves
        // 0x04C11DB7.
        std::uint32_t value = i << 28;
        for (int bit = 0; bit < 4; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ kPolynomial : value << 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 16> kSTM32CRCTable = makeTable();

} // namespace

const std::array<std::uint32_t, 16>& STM32CRC::table() {
    return kSTM32CRCTable;
}

void STM32CRC::update(QByteArrayView bytes) {
    for (qsizetype start = 0; start < bytes.size(); start += 4) {
        std::uint32_t word = 0;
        for (qsizetype i = 0; i < 4 && start + i < bytes.size(); ++i)
            word |= std::uint32_t(static_cast<unsigned char>(bytes[start + i])) << (8 * i);
        crc ^= word;
        for (int nibble = 0; nibble < 8; ++nibble)
            crc = (crc << 4) ^ kSTM32CRCTable[crc >> 28];
    }
}

} // namespace halvoro
