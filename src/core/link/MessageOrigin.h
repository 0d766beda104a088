#pragma once

#include <QHostAddress>

#include <string>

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
    // The name of the broker connection it came on; empty for the LAN.
    std::string mqttConnection;
};

// Who may move a board: the board itself, or also its building's main board (the device lists).
enum class LinkAuthority { BoardItself, BoardOrItsMainBoard };

// Whether a message that `sender` sent, from `origin`, may change `target`'s address, link flags
// or blocking. A board without keys believes plain messages, as it always did. One that holds
// keys takes a change only from a message authenticated under its own keys, or, with
// `BoardOrItsMainBoard`, under those of its building's main board: anyone on the LAN can forge a
// legacy frame or a plain packet, and a board's keys vouch for that board alone. A refusal is
// logged.
bool mayChangeLink(const KnxDevice& target, const KnxDevice& sender, const MessageOrigin& origin,
                   LinkAuthority authority = LinkAuthority::BoardItself);

} // namespace halvoro
