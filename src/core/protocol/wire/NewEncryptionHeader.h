#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace halvoro {

// The 20-byte clear, authenticated header of an encrypted packet. Multi-byte fields are
// unsigned 32-bit little-endian on the wire and held here in 64-bit integers.
struct NewEncryptionHeader {
    static constexpr qsizetype kSize = 20;
    // The counter is 32 bits on the wire: a sender at this value must start a new key.
    static constexpr std::int64_t kLastCounter = 0xFFFFFFFF;
    // Flag bits: the body is enciphered; `sessionId` carries the board's common session id; the
    // packet format marker that keeps byte 0 apart from a legacy frame's 0 or 1.
    static constexpr std::uint8_t kEncryptedFlag = 0x01;
    static constexpr std::uint8_t kCommonSessionFlag = 0x04;
    static constexpr std::uint8_t kPacketFlag = 0x10;

    std::uint8_t flags = 0;
    std::uint8_t group = 0;
    std::uint8_t command = 0;
    std::int64_t transmitterId = 0;
    // The receiving board's id in packets the client builds.
    std::int64_t deviceId = 0;
    std::int64_t sessionId = 0;
    std::int64_t counter = 0;

    struct Fields {
        std::uint8_t group = 0;
        std::uint8_t command = 0;
        std::int64_t transmitterId = 0;
        std::int64_t receiverId = 0;
        std::int64_t sessionId = 0;
        std::int64_t counter = 0;
        bool encrypted = true;
    };
    // A header the client sends: flags 0x10, plus 0x01 when encrypted.
    static NewEncryptionHeader build(const Fields& fields);
    // None for fewer than 20 bytes; byte 1 and bytes past 20 are not read.
    static std::optional<NewEncryptionHeader> parse(const QByteArray& bytes);
    // The 20 bytes; byte 1 is 0 and each 32-bit field is written as its low 32 bits.
    QByteArray toBytes() const;
    // The same 20 bytes into `out`.
    void writeTo(char* out) const;

    bool encrypted() const { return flags & kEncryptedFlag; }
    bool usesCommonSession() const { return flags & kCommonSessionFlag; }
    // The login and its reply: group 1, command 2.
    bool isLogin() const;
};

} // namespace halvoro
