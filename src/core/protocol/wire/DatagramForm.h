#pragma once

#include <QByteArray>

namespace halvoro {

// The largest board message: on the LAN each is one UDP datagram over IPv4, whose payload holds
// at most 65,535 bytes less the IP and UDP headers. Through the broker a message could be far
// larger; one beyond this is no board's.
inline constexpr qsizetype kLargestBoardMessage = 65'507;

// The two wire forms a board's datagram or MQTT message can take.
enum class DatagramForm {
    LegacyFrame,     // byte 0 is the encrypted flag, 0 or 1
    EncryptedPacket, // a 20-byte packet header comes first
};

// Fewer than 20 bytes, or a first byte of 0 or 1, is a legacy frame; anything else an encrypted
// packet.
DatagramForm classifyDatagram(const QByteArray& datagram);

} // namespace halvoro
