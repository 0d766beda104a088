#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/protocol/ReceivedCommand.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

class Command;

// The legacy frame: byte 0 the encrypted flag (1 = body enciphered with the board's key), bytes
// 1 and 2 the message type's group and command, then the body (the message's JSON text,
// enciphered with AES-ECB and PKCS#7 when flagged). No length field: the carrier delimits it.
// Every received message reaches the dispatchers in this layout.
class LegacyFrame {
public:
    static constexpr qsizetype kHeaderSize = 3;

    // The frame of `command` sent by `senderId`. Enciphering uses `keyText` (the board's key
    // text); a key that AES cannot use, or a JSON text that cannot be encoded, throws.
    static QByteArray prepareMessage(const Command& command, std::int64_t senderId, bool encrypted,
                                     std::string_view keyText = {});
    // The JSON text a frame carries, "" when it cannot be read: a flagged body is deciphered with
    // `keyText`, a plain one must be valid UTF-8; the text is trimmed and cut after its last "}"
    // (boards may pad their bodies with zero or other bytes). Never throws.
    static std::string messageParser(const QByteArray& frame, std::string_view keyText);
    // The text `messageParser` gives for an unenciphered frame whose body is ASCII alone, as
    // boards write it, as a view into the frame's bytes; none for any other frame.
    static std::optional<std::string_view> plainMessage(const QByteArray& frame);
    // Wraps received bytes for dispatch; its type is read from the bytes.
    static ReceivedCommand commandParser(const QByteArray& frame);
    // Assembles a frame from its parts.
    static QByteArray legacyFrame(bool encrypted, CommandTypeBytes type, const QByteArray& body);
};

} // namespace halvoro
