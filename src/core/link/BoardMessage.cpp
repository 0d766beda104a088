/*
 * Holds a received message and reads its body on demand: text() keeps either a view of the plain
 * body or a deciphered string, and json() decodes that text once.
 */
#include "core/link/BoardMessage.h"

#include "core/protocol/ReplyBody.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

BoardMessage::BoardMessage(QByteArray frame, MessageOrigin origin, Communication* via,
                           KnxDevice* board, std::string keyText)
    : command_(std::move(frame)), type_(command_.commandType()), origin_(std::move(origin)),
      via_(via), board_(board), keyText_(std::move(keyText)) {}

BoardMessage::BoardMessage(const BoardMessage& other) = default;
BoardMessage::BoardMessage(BoardMessage&& other) noexcept = default;
BoardMessage::~BoardMessage() = default;

std::string_view BoardMessage::text() const {
    if (plainText_) return *plainText_;
    if (text_) return *text_;
    // The plain reading is tried first because it needs no key; only a body it does not yield goes
    // through the parser with keyText_.
    plainText_ = LegacyFrame::plainMessage(command_.bytes());
    if (plainText_) return *plainText_;
    text_ = LegacyFrame::messageParser(command_.bytes(), keyText_);
    return *text_;
}

const Json& BoardMessage::json() const {
    // When decoding throws, json_ stays unset, so a later call tries again.
    if (!json_) json_ = JsonValue(decodeReplyBody(text()));
    return *json_;
}

} // namespace halvoro
