/*
 * Stores a board's uid and writes it ahead of the base keys.
 */
#include "core/protocol/UidCommand.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

UidCommand::UidCommand(std::string boardUid, std::optional<std::int64_t> result,
                       std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), uid(std::move(boardUid)) {}

Json UidCommand::toJson() const {
    // Uid "b1" in a default request gives {"uid": "b1", "r": -1, "tick": 0, "user": 0}.
    Json json{{"uid", uid}};
    return appendBaseKeys(json);
}

} // namespace halvoro
