#pragma once

#include "core/protocol/IdCommand.h"

namespace halvoro {

// A board's keep-alive. Only received. Its `id` holds the uid of the board (the reply's
// "boardId"), which it writes as "id".
class COMM_SYS_EXTEND_CONNECTION : public IdCommand {
public:
    using IdCommand::IdCommand;

    // The board's uid is the text under "boardId", else the text under "id", else "" (the
    // handler needs only "r"). A "boardId" or "r"/"tick" of the wrong kind throws
    // json::JsonReadError.
    static COMM_SYS_EXTEND_CONNECTION fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_EXTEND_CONNECTION; }
};

} // namespace halvoro
