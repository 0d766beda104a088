/*
 * Stores an id text and writes it ahead of the base keys.
 */
#include "core/protocol/IdCommand.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

IdCommand::IdCommand(std::string idText, std::optional<std::int64_t> result,
                     std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), id(std::move(idText)) {}

Json IdCommand::toJson() const {
    // Id "a7" in a default request gives {"id": "a7", "r": -1, "tick": 0, "user": 0}.
    Json json{{"id", id}};
    return appendBaseKeys(json);
}

} // namespace halvoro
