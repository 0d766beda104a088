/*
 * Builds and reads the frames of a file transfer and converts them between the plain and the
 * legacy enciphered form. For a write, windowPositions lists where chunks start and writeChunk
 * turns one such position into a frame; a read is answered with a bare header. The functions keep
 * no state, so the caller tracks tag, key and offset.
 */
#include "core/protocol/wire/FtpFrame.h"

#include "core/protocol/CommandTypes.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/LittleEndian.h"
#include "core/protocol/wire/STM32CRC.h"

#include <algorithm>
#include <stdexcept>

namespace halvoro {
namespace {

QByteArray header(std::uint8_t direction, std::uint32_t tag, std::uint32_t keyOrLength,
                  std::uint32_t offset) {
    const CommandTypeBytes type = commandTypeBytes(CommandTypes::COMM_FTP_FILE_DATA);
    QByteArray bytes;
    // Room for the largest frame, 16 + 1024 + 4 bytes, so that appending a chunk and its checksum
    // doesn't reallocate.
    bytes.reserve(FtpFrame::kHeaderSize + FtpFrame::kChunkSize + 4);
    bytes.append('\0').append(char(type.group)).append(char(type.command)).append(char(direction));
    appendUint32Le(bytes, tag);
    appendUint32Le(bytes, keyOrLength);
    appendUint32Le(bytes, offset);
    return bytes;
}

std::uint32_t checksumOf(QByteArrayView bytes) {
    STM32CRC checksum;
    checksum.update(bytes);
    return checksum.crc;
}

} // namespace

std::optional<FtpFrame> FtpFrame::parse(const QByteArray& frame) {
    // Only the length is checked: the marker and type bytes are not, so the caller must already
    // know that this is a plain file-data frame.
    if (frame.size() < kHeaderSize) return std::nullopt;
    return FtpFrame{.direction = std::uint8_t(frame[3]),
                    .tag = readUint32Le(frame, 4),
                    .key = readUint32Le(frame, 8),
                    .offset = readUint32Le(frame, 12)};
}

QByteArray FtpFrame::writeChunk(std::uint32_t tag, std::uint32_t position, const QByteArray& data,
                                bool withChecksum) {
    if (qsizetype(position) >= data.size()) throw std::out_of_range("chunk past the end");
    const qsizetype count = std::min<qsizetype>(data.size() - position, kChunkSize);
    // Of 1,030 bytes, the chunk at 1024 has 6 left, is padded to 8 and carries 8 in its length
    // field.
    const qsizetype padded = (count + 3) / 4 * 4;
    QByteArray chunk = data.sliced(position, count);
    chunk.append(padded - count, '\0');
    QByteArray frame = header(Write, tag, std::uint32_t(padded), position);
    frame.append(chunk);
    if (withChecksum) appendUint32Le(frame, checksumOf(chunk));
    return frame;
}

std::vector<std::uint32_t> FtpFrame::windowPositions(qsizetype dataSize, std::uint32_t offset,
                                                     int windowSize) {
    std::vector<std::uint32_t> positions;
    // With 3,000 bytes, offset 1024 and a window of 4 this gives 1024 and 2048, then stops at the
    // end of the data.
    for (qsizetype position = offset;
         position < dataSize && qsizetype(positions.size()) < windowSize; position += kChunkSize)
        positions.push_back(std::uint32_t(position));
    return positions;
}

QByteArray FtpFrame::acknowledgement(std::uint32_t tag, std::uint32_t key, std::uint32_t offset) {
    return header(Read, tag, key, offset);
}

QByteArray FtpFrame::encipherLegacy(const QByteArray& frame, const Cipher& cipher) {
    const CommandTypeBytes type = commandTypeBytes(CommandTypes::COMM_FTP_FILE_DATA);
    QByteArray bytes;
    bytes.append('\1').append(char(type.group)).append(char(type.command));
    return bytes + cipher.encrypt(frame.sliced(kDirectionAt));
}

QByteArray FtpFrame::decipherLegacy(const QByteArray& frame, const Cipher& cipher) {
    // The minimum keeps a frame of under three bytes from being sliced past its end; it yields an
    // empty part and throws below, before the type bytes are read.
    const QByteArray enciphered = frame.sliced(std::min(kDirectionAt, frame.size()));
    // This must be tested here because decryptBytes would zero-pad a partial block rather than
    // refuse it.
    if (enciphered.isEmpty() || enciphered.size() % 16 != 0)
        throw CipherError("an enciphered frame of no whole blocks");
    return QByteArray(1, '\0') + frame.sliced(1, kDirectionAt - 1) +
           Cipher::withoutPadding(cipher.decryptBytes(enciphered));
}

std::optional<bool> FtpFrame::readChunkChecksumMatches(const QByteArray& frame) {
    constexpr qsizetype kChecked = kHeaderSize + kChunkSize;
    // Only a frame of exactly 1,044 bytes counts as carrying a checksum, so a shorter last chunk
    // gives none.
    if (frame.size() != kChecked + 4) return std::nullopt;
    return checksumOf(QByteArrayView(frame).sliced(kHeaderSize, kChunkSize)) ==
           readUint32Le(frame, kChecked);
}

} // namespace halvoro
