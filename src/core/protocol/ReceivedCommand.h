#pragma once

#include "core/protocol/BaseKeysCommand.h"

#include <QByteArray>

#include <optional>
#include <stdexcept>

namespace halvoro {

// Reading the type of a frame too short to carry one.
class FrameTooShortError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One received frame in the legacy layout, held as its raw bytes: byte 0 the encrypted flag,
// byte 1 the group, byte 2 the command, then the body. Whatever form a message arrived in, the
// receivers see it in this layout. Its "r", "tick" and "user" keep the base defaults; the body is
// read separately (LegacyFrame::messageParser).
class ReceivedCommand : public BaseKeysCommand {
public:
    explicit ReceivedCommand(QByteArray frame);

    // The type from bytes 1 and 2. The pairs (6, 3) and (6, 4) name two messages each: an
    // enciphered frame is the firmware update's, a plain one the discovery's. Throws
    // FrameTooShortError for a frame shorter than 3 bytes; the receiver then drops the frame.
    CommandTypes commandType() const override;
    // The same without throwing: none for a frame shorter than 3 bytes.
    std::optional<CommandTypes> readableType() const;
    // True exactly when byte 0 is 1; every other value means a plain body.
    bool encrypted() const override;

    const QByteArray& bytes() const { return frame_; }

private:
    QByteArray frame_;
};

} // namespace halvoro
