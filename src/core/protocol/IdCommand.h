#pragma once

#include "core/protocol/Command.h"

#include <string>

namespace halvoro {

// A message that names one thing by its id text: {"id", "r", "tick", "user"}.
class IdCommand : public Command {
public:
    explicit IdCommand(std::string id, std::optional<std::int64_t> r = std::nullopt,
                       std::optional<std::int64_t> tick = std::nullopt);
    Json toJson() const override;

    std::string id;
};

} // namespace halvoro
