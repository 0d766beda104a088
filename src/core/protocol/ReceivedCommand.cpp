/*
 * Wraps a received frame and reads its type and encrypted flag from the first three bytes on each
 * call, without decoding the body.
 */
#include "core/protocol/ReceivedCommand.h"

namespace halvoro {

ReceivedCommand::ReceivedCommand(QByteArray frame) : frame_(std::move(frame)) {}

std::optional<CommandTypes> ReceivedCommand::readableType() const {
    if (frame_.size() < 3) return std::nullopt;
    // Through unsigned char, byte 0xC8 reads as 200 even where char is signed, not as -56.
    const int group = static_cast<unsigned char>(frame_[1]);
    const int command = static_cast<unsigned char>(frame_[2]);
    // The frame bytes 1, 6, 3 give COMM_DEVICE_LOCAL_UPDATE_RESULT, and 0, 6, 3 give
    // COMM_SEARCH_BOARD.
    if (group == 6 && command == 3)
        return encrypted() ? CommandTypes::COMM_DEVICE_LOCAL_UPDATE_RESULT
                           : CommandTypes::COMM_SEARCH_BOARD;
    if (group == 6 && command == 4)
        return encrypted() ? CommandTypes::COMM_DEVICE_CHECK_FIRMWARE
                           : CommandTypes::COMM_TP_REGISTER;
    // An unknown pair gives COMM_NULL, not an empty optional.
    return commandTypeFromIds(group, command);
}

CommandTypes ReceivedCommand::commandType() const {
    if (const auto type = readableType()) return *type;
    throw FrameTooShortError("a frame shorter than 3 bytes has no type");
}

bool ReceivedCommand::encrypted() const {
    return !frame_.isEmpty() && frame_[0] == 1;
}

} // namespace halvoro
