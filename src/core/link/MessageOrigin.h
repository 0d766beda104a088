#pragma once

#include <QHostAddress>

#include <string>

namespace halvoro {

// Where a received board message came from, for the handlers that act on the link itself.
struct MessageOrigin {
    // The datagram's sender; null for messages that did not come over UDP, and for a packet that
    // may not say where its board is (one of a changed common session).
    QHostAddress sender;
    bool fromMqtt = false;
    // The message came in an encrypted packet whose tag verified under one of the board's keys.
    // Unauthenticated messages (legacy frames, plain packets) must not re-point or re-link a
    // board that holds keys: anyone on the LAN can forge them.
    bool authenticated = false;
    // The name of the broker connection it came on; empty for the LAN.
    std::string mqttConnection;
};

} // namespace halvoro
