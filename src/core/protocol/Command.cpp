#include "core/protocol/Command.h"

#include "core/services/Auth.h"

namespace halvoro {

Command::Command(std::optional<std::int64_t> r, std::optional<std::int64_t> tick)
    : r(r.value_or(-1)), tick(tick.value_or(0)), user(auth().deviceUserId()) {}

Command::~Command() = default;

} // namespace halvoro
