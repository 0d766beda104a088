#include "core/protocol/UidCommand.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

UidCommand::UidCommand(std::string uid, std::optional<std::int64_t> r,
                       std::optional<std::int64_t> tick)
    : Command(r, tick), uid(std::move(uid)) {}

Json UidCommand::toJson() const {
    Json json{{"uid", uid}};
    return appendBaseKeys(json);
}

} // namespace halvoro
