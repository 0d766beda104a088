#include "core/protocol/wire/FtpFrame.h"

#include "core/protocol/CommandTypes.h"
#include "core/protocol/wire/STM32CRC.h"

#include <algorithm>
#include <stdexcept>

namespace halvoro {
namespace {

void putUint32(QByteArray& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

std::uint32_t readUint32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

QByteArray header(std::uint8_t direction, std::uint32_t tag, std::uint32_t keyOrLength,
                  std::uint32_t offset) {
    const CommandTypeBytes type = commandTypeBytes(CommandTypes::COMM_FTP_FILE_DATA);
    QByteArray bytes;
    bytes.reserve(FtpFrame::kHeaderSize + FtpFrame::kChunkSize + 4);
    bytes.append('\0').append(char(type.group)).append(char(type.command)).append(char(direction));
    putUint32(bytes, tag);
    putUint32(bytes, keyOrLength);
    putUint32(bytes, offset);
    return bytes;
}

} // namespace

std::optional<FtpFrame> FtpFrame::parse(const QByteArray& frame) {
    if (frame.size() < kHeaderSize) return std::nullopt;
    return FtpFrame{.direction = std::uint8_t(frame[3]),
                    .tag = readUint32(frame, 4),
                    .key = readUint32(frame, 8),
                    .offset = readUint32(frame, 12)};
}

QByteArray FtpFrame::writeChunk(std::uint32_t tag, std::uint32_t position, const QByteArray& data,
                                bool withChecksum) {
    if (qsizetype(position) >= data.size()) throw std::out_of_range("chunk past the end");
    const qsizetype count = std::min<qsizetype>(data.size() - position, kChunkSize);
    const qsizetype padded = (count + 3) / 4 * 4;
    QByteArray chunk = data.sliced(position, count);
    chunk.append(padded - count, '\0');
    QByteArray frame = header(Write, tag, std::uint32_t(padded), position);
    frame.append(chunk);
    if (withChecksum) {
        STM32CRC checksum;
        checksum.update(chunk);
        putUint32(frame, checksum.crc);
    }
    return frame;
}

std::vector<std::uint32_t> FtpFrame::windowPositions(qsizetype dataSize, std::uint32_t offset,
                                                     int windowSize) {
    std::vector<std::uint32_t> positions;
    for (qsizetype position = offset;
         position < dataSize && qsizetype(positions.size()) < windowSize; position += kChunkSize)
        positions.push_back(std::uint32_t(position));
    return positions;
}

QByteArray FtpFrame::acknowledgement(std::uint32_t tag, std::uint32_t key, std::uint32_t offset) {
    return header(Read, tag, key, offset);
}

} // namespace halvoro
