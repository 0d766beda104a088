#pragma once

#include "core/link/MessageOrigin.h"
#include "core/protocol/ReceivedCommand.h"
#include "core/support/Json.h"
#include "core/support/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

class Communication;
class KnxDevice;

// One message a transport received, in the legacy frame layout, with what the transport knows of
// it: the board it speaks for, where it came from and which transport carried it. Its body is
// read when a handler asks, once (a file chunk is no text).
class BoardMessage {
public:
    // `keyText` deciphers an enciphered legacy body: the board's key text, or empty.
    BoardMessage(QByteArray frame, MessageOrigin origin, Communication* via = nullptr,
                 KnxDevice* board = nullptr, std::string keyText = {});
    BoardMessage(const BoardMessage& other);
    BoardMessage(BoardMessage&& other) noexcept;
    BoardMessage& operator=(const BoardMessage&) = delete;
    ~BoardMessage();

    CommandTypes type() const { return type_; }
    const ReceivedCommand& command() const { return command_; }
    // The board the message speaks for; null for one from an unknown sender.
    KnxDevice* board() const { return board_; }
    const MessageOrigin& origin() const { return origin_; }
    // The transport that carried it: a file transfer answers on the same one. Null for a
    // message that did not come from a transport.
    Communication* via() const { return via_; }
    const QByteArray& frame() const { return command_.bytes(); }

    // The body as text, deciphered when it came enciphered; good while the message lives.
    std::string_view text() const;
    // The body as a JSON object (depth and size limited as everything from outside). Throws
    // json::JsonReadError when it is none.
    const Json& json() const;

private:
    ReceivedCommand command_;
    CommandTypes type_;
    MessageOrigin origin_;
    Communication* via_;
    KnxDevice* board_;
    std::string keyText_;
    // The text of a plain ASCII body, as boards mostly send it: a view into the frame's bytes,
    // which a copy of the message shares, so that it is read without a copy of its own.
    mutable std::optional<std::string_view> plainText_;
    // The text of any other body, made once.
    mutable std::optional<std::string> text_;
    mutable JsonValue json_;
};

} // namespace halvoro
