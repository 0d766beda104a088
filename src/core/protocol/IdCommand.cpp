#include "core/protocol/IdCommand.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

IdCommand::IdCommand(std::string id, std::optional<std::int64_t> r,
                     std::optional<std::int64_t> tick)
    : Command(r, tick), id(std::move(id)) {}

Json IdCommand::toJson() const {
    Json json{{"id", id}};
    return appendBaseKeys(json);
}

} // namespace halvoro
