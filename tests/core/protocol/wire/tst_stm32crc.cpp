/*
 * Checks STM32CRC against a slow bitwise CRC-32/MPEG-2 that is itself checked first with the
 * catalogue value. The two agree once the bytes of each four-byte word are reversed, because the
 * class takes a word low byte first. Fixed values, table entries and piecewise feeding cover the
 * rest.
 */
#include "core/protocol/wire/STM32CRC.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// CRC-32/MPEG-2 bit by bit: polynomial 0x04C11DB7, initial 0xFFFFFFFF, no reflection, no final
// XOR. The CRC catalogue's check value for "123456789" is 0x0376E6E7.
std::uint32_t crc32Mpeg2(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (char byte : bytes) {
        crc ^= std::uint32_t(static_cast<unsigned char>(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Each group of four bytes reversed; a short last group is zero-filled first.
QByteArray wordsReversed(QByteArray bytes) {
    // Nine bytes get (4 - 1) % 4 = 3 zeros; for eight, the outer % 4 turns 4 into 0, so no extra
    // word is added.
    bytes.append((4 - bytes.size() % 4) % 4, '\0');
    for (qsizetype i = 0; i < bytes.size(); i += 4)
        std::reverse(bytes.begin() + i, bytes.begin() + i + 4);
    return bytes;
}

std::uint32_t stm32(const QByteArray& bytes) {
    STM32CRC crc;
    crc.update(bytes);
    return crc.crc;
}

} // namespace

TEST(STM32CRC, TheReferenceMatchesTheCatalogueCheckValue) {
    EXPECT_EQ(crc32Mpeg2("123456789"), 0x0376E6E7u);
}

TEST(STM32CRC, EqualsCrc32Mpeg2OverWordReversedBytes) {
    QByteArray counting;
    for (int i = 0; i < 256; ++i)
        counting.append(char(i));
    // The nine-byte text is the one with a short last word.
    for (const QByteArray& data :
         {QByteArray("123456789"), QByteArray("abcdefgh"), counting, QByteArray(1024, '\xA5')})
        EXPECT_EQ(stm32(data), crc32Mpeg2(wordsReversed(data))) << data.left(16).toStdString();
}

TEST(STM32CRC, KnownValuesAndTable) {
    const struct {
        QByteArray data;
        std::uint32_t crc;
    } cases[] = {
        {{}, 0xFFFFFFFF},
        {QByteArray(4, '\0'), 0xC704DD7B},
        {QByteArray("abc\0", 4), 0xE1208697},
        {QByteArray("abcdefgh"), 0x18C4859C},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stm32(c.data), c.crc) << c.data.toHex().toStdString();

    const auto& table = STM32CRC::table();
    EXPECT_EQ(table[0], 0u);
    EXPECT_EQ(table[1], 0x04C11DB7u);
    EXPECT_EQ(table[2], 0x09823B6Eu);
    EXPECT_EQ(table[8], 0x2608EDB8u);
    // Entries combine by XOR: entry 15 equals entries 1, 2, 4 and 8 XORed together.
    EXPECT_EQ(table[15], 0x384FBDBDu);
}

TEST(STM32CRC, FeedingInWordAlignedPiecesOrAfterResetGivesTheSameChecksum) {
    const QByteArray data("0123456789abcdef0123");
    STM32CRC pieces;
    // The pieces have 4, 12 and 4 bytes. A piece that is not a multiple of four would be
    // zero-filled in the middle of the data and change the result.
    pieces.update(data.first(4));
    pieces.update(data.mid(4, 12));
    pieces.update(data.mid(16));
    EXPECT_EQ(pieces.crc, stm32(data));
    pieces.reset();
    EXPECT_EQ(pieces.crc, 0xFFFFFFFFu);
    pieces.update(data);
    EXPECT_EQ(pieces.crc, stm32(data));
}
