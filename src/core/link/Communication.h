#pragma once

#include <QByteArray>

#include <string>

namespace halvoro {

class Command;
class KnxDevice;

// A board transport (local UDP, the broker). Every message it receives reaches the dispatchers
// as a legacy frame (LegacyFrame).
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
};

} // namespace halvoro
