#pragma once

#include <QHostAddress>

namespace halvoro {

class KnxDevice;

// Where a received board message came from, for the handlers that act on the link itself.
struct MessageOrigin {
    // The datagram's sender; null for messages that did not come over UDP.
    QHostAddress sender;
    bool fromMqtt = false;
    // The message came in an encrypted packet whose tag verified under one of the board's keys.
    // Unauthenticated messages (legacy frames, plain packets) must not re-point or re-link a
    // board that holds keys: anyone on the LAN can forge them.
    bool authenticated = false;
};

// Whether a message of `origin` may change `board`'s address, link flags or blocking: always for
// a board without keys, only when authenticated for one that holds keys (anyone on the LAN can
// forge a legacy frame or a plain packet). A refusal is logged.
bool mayChangeLink(const KnxDevice& board, const MessageOrigin& origin);

} // namespace halvoro
