#pragma once

#include <QByteArray>

namespace halvoro {

class Command;
class FtpChannel;
class KnxDevice;

// A board transport (local UDP, the broker). Every message it receives reaches the message
// router as a legacy frame (LegacyFrame).
class Communication {
public:
    virtual ~Communication() = default;

    // Carries one command to one board in the form the board understands. Never fails towards
    // the caller: the transport logs and drops.
    virtual void send(const Command& command, KnxDevice& device) = 0;
    // Carries ready bytes (a frame or a packet) to the board.
    virtual void sendDirectly(const QByteArray& bytes, KnxDevice& device) = 0;

    // Carries one file-transfer frame (FtpFrame) in the form the board takes on this transport;
    // `legacyCipherAllowed` lets a data chunk to a board without keys go AES-ECB enciphered.
    // By default the plain frame, as ready bytes.
    virtual void sendFileFrame(const QByteArray& frame, KnxDevice& board,
                               bool legacyCipherAllowed) {
        (void)legacyCipherAllowed;
        sendDirectly(frame, board);
    }
    // Where the file transfers answered on this transport go on; null for a transport that
    // carries none.
    virtual FtpChannel* fileChannel() { return nullptr; }
};

} // namespace halvoro
