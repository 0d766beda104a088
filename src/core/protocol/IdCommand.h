#pragma once

#include "core/protocol/Command.h"

#include <string>

namespace halvoro {

// A message that names one thing by its id text: {"id", "r", "tick", "user"}.
class IdCommand : public Command {
public:
    explicit IdCommand(std::string idText, std::optional<std::int64_t> result = std::nullopt,
                       std::optional<std::int64_t> boardTick = std::nullopt);
    Json toJson() const override;

    std::string id;
};

} // namespace halvoro
