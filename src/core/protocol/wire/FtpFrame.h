#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace halvoro {

class Cipher;

// A file-data frame of a transfer (`COMM_FTP_FILE_DATA`, group 3, command 2) in the legacy
// layout: marker 0, 3, 2, the direction (1 write, 0 read), then the board's `tag`, in a client's
// data chunk its length and otherwise the client's `key`, and the `offset`, each 32 bits
// little-endian; data chunks carry their bytes from byte 16 on.
struct FtpFrame {
    static constexpr qsizetype kHeaderSize = 16;
    static constexpr qsizetype kChunkSize = 1024;
    // Where the direction byte sits: what the packet and legacy encrypted forms carry starts
    // here.
    static constexpr qsizetype kDirectionAt = 3;
    enum Direction : std::uint8_t { Read = 0, Write = 1 };

    std::uint8_t direction = Write;
    std::uint32_t tag = 0;
    // The client's key of the transfer, or a client data chunk's length.
    std::uint32_t key = 0;
    std::uint32_t offset = 0;

    // The header of `frame`; none when it is shorter than 16 bytes.
    static std::optional<FtpFrame> parse(const QByteArray& frame);

    // The chunk of a write at `position` of `data`: its bytes (at most 1024) zero-padded to a
    // multiple of 4, the padded length in the length field, and, with `withChecksum`, the STM32
    // checksum of the padded bytes appended. `position` must lie inside `data`.
    static QByteArray writeChunk(std::uint32_t tag, std::uint32_t position, const QByteArray& data,
                                 bool withChecksum);
    // The positions of the chunks of the write window that starts at `offset`: at most
    // `windowSize`, none at or past the end of the data.
    static std::vector<std::uint32_t> windowPositions(qsizetype dataSize, std::uint32_t offset,
                                                      int windowSize);
    // A read's acknowledgement: the 16-byte header asking for `offset` next.
    static QByteArray acknowledgement(std::uint32_t tag, std::uint32_t key, std::uint32_t offset);

    // The legacy encrypted form of a frame: marker 1, 3, 2, then the frame's bytes from the
    // direction byte on, AES-ECB enciphered. Throws CipherError for an unusable key.
    static QByteArray encipherLegacy(const QByteArray& frame, const Cipher& cipher);
    // The plain frame inside the legacy encrypted form (marker 0, the type bytes as sent); the
    // cipher's padding is taken off when it is well formed. Throws CipherError when the
    // enciphered part is not whole blocks.
    static QByteArray decipherLegacy(const QByteArray& frame, const Cipher& cipher);
    // A board may append the checksum of a full read chunk's 1024 bytes: whether it matches;
    // none when the frame carries no checksum.
    static std::optional<bool> readChunkChecksumMatches(const QByteArray& frame);
};

} // namespace halvoro
