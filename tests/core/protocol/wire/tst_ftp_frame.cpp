/*
 * Pins the byte layout that FtpFrame writes and reads: a 16-byte header with little-endian fields,
 * then, for a write, the data zero-filled to whole four-byte words and an optional four-byte
 * checksum. Frames are first compared with literal bytes, then parse reads back the headers of
 * frames that were built here.
 */
#include "core/protocol/wire/FtpFrame.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

TEST(FtpFrame, ThreeBytesWithTheirChecksumMakeTheKnownFrame) {
    // Three bytes give a length field of 4, because the zero fill is counted. The last four bytes
    // are the checksum 0xE1208697 of 61 62 63 00, low byte first.
    EXPECT_EQ(FtpFrame::writeChunk(5, 0, "abc", true).toHex(' '),
              "00 03 02 01 05 00 00 00 04 00 00 00 00 00 00 00 61 62 63 00 97 86 20 e1");
    EXPECT_EQ(FtpFrame::writeChunk(5, 0, "abc", false).size(), 20) << "no checksum: 16 + 4";
}

// 2048 data bytes leave as 2049 (the transfer adds one); a window of two chunks.
TEST(FtpFrame, AWriteOf2049BytesGoesInWindowsOfTwo) {
    QByteArray data(2049, 'd');
    const struct {
        std::uint32_t offset;
        std::vector<std::uint32_t> positions;
    } windows[] = {{0, {0, 1024}}, {2048, {2048}}, {2049, {}}, {4096, {}}};
    // Positions advance by 1024. An offset at the end (2049) or past it (4096) gives an empty
    // list, not an error.
    for (const auto& window : windows)
        EXPECT_EQ(FtpFrame::windowPositions(data.size(), window.offset, 2), window.positions)
            << window.offset;
    // Position 2048 leaves one byte, filled to 4, so the frame has 16 + 4 + 4 = 24 bytes; a full
    // chunk has 16 + 1024 + 4 = 1044.
    const struct {
        std::uint32_t position;
        std::uint32_t lengthField;
        qsizetype frameSize;
    } chunks[] = {{0, 1024, 1044}, {1024, 1024, 1044}, {2048, 4, 24}};
    for (const auto& c : chunks) {
        const QByteArray frame = FtpFrame::writeChunk(9, c.position, data, true);
        EXPECT_EQ(frame.size(), c.frameSize) << c.position;
        const auto header = FtpFrame::parse(frame);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->direction, FtpFrame::Write);
        EXPECT_EQ(header->tag, 9u);
        EXPECT_EQ(header->key, c.lengthField) << "the length field of a client's chunk";
        EXPECT_EQ(header->offset, c.position);
    }
    EXPECT_EQ(FtpFrame::writeChunk(9, 2048, data, true).sliced(16, 4), QByteArray("d\0\0\0", 4))
        << "one file byte, three zeros";
}

TEST(FtpFrame, AnAcknowledgementIsItsHeaderAlone) {
    const QByteArray ack = FtpFrame::acknowledgement(0x01020304, 77, 2048);
    EXPECT_EQ(ack.toHex(' '), "00 03 02 00 04 03 02 01 4d 00 00 00 00 08 00 00");
    const auto header = FtpFrame::parse(ack);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->direction, FtpFrame::Read);
    EXPECT_EQ(header->key, 77u);
    EXPECT_FALSE(FtpFrame::parse(ack.first(15))) << "shorter than a header";
}

} // namespace
