#pragma once

#include "core/protocol/CommandTypes.h"
#include "core/protocol/ReceivedCommand.h"

#include <QByteArray>

#include <string>
#include <string_view>

namespace halvoro {

class Command;
class KnxDevice;

// The legacy frame, shared by the transports: byte 0 the encrypted flag (1 = body enciphered
// with the board's key), bytes 1 and 2 the message type's group and command, then the body (the
// message's JSON text, enciphered with AES-ECB and PKCS#7 when flagged). No length field: the
// carrier delimits it. Every received message reaches the dispatchers in this layout.
class Communication {
public:
    virtual ~Communication() = default;

    // Carries one command to one board in the form the board understands. Never fails towards
    // the caller: the transport logs and drops.
    virtual void send(const Command& command, KnxDevice& device) = 0;
    // Carries ready bytes (a frame or a packet) to the board.
    virtual void sendDirectly(const QByteArray& bytes, KnxDevice& device) = 0;

    // The file-transfer data path of this transport: a transfer's chunks go back on the
    // transport that carried the board's answer. Transfers are not wired yet: both log and drop.
    void startFtp(const std::string& text, const std::string& boardUid);
    void readFtpData(const QByteArray& frame, KnxDevice& device);

    // The frame of `command`. Enciphering needs the board (its key text); without it, with a key
    // that AES cannot use, or with a JSON text that cannot be encoded, throws; the transport
    // logs and sends nothing.
    static QByteArray prepareMessage(const Command& command, const KnxDevice* board,
                                     bool encrypted);
    // The JSON text a frame carries, "" when it cannot be read: a flagged body is deciphered with
    // `keyText`, a plain one must be valid UTF-8; the text is trimmed and cut after its last "}"
    // (boards may pad their bodies with zero or other bytes). Never throws.
    static std::string messageParser(const QByteArray& frame, std::string_view keyText);
    // Wraps received bytes for dispatch; its type is read from the bytes.
    static ReceivedCommand commandParser(const QByteArray& frame);

    // Assembles a frame from its parts.
    static QByteArray legacyFrame(bool encrypted, CommandTypeBytes type, const QByteArray& body);
};

} // namespace halvoro
