#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>
#include <string_view>

namespace halvoro {

// The header of a legacy MQTT frame: the client's id towards boards, the users version of the
// board's building, the board's tick as last learnt and its database version.
struct MqttHeader {
    std::int64_t id = 0;
    std::int64_t uv = 0;
    std::int64_t tick = 0;
    std::int64_t dv = 0;

    // Compact JSON in the order "id", "tick", "uv", "dv", e.g. {"id":12,"tick":0,"uv":3,"dv":5}.
    std::string toJson() const;
};

// How a legacy frame travels through the broker to a board without packet keys: two bytes
// little-endian with the header text's length (only its low 16 bits; the frame's own length is
// written nowhere), then AES-ECB with PKCS#7 under the board's key text over the header text,
// the frame and 1 to 16 zero bytes that fill the last block (a whole block when it is full).
class LegacyMqttFrame {
public:
    // Throws CipherError for a key text AES cannot use.
    static QByteArray build(const MqttHeader& header, const QByteArray& frame,
                            std::string_view keyText);
};

} // namespace halvoro
