#pragma once

#include "core/protocol/Command.h"

#include <string>

namespace halvoro {

// A message that names one board by its uid: {"uid", "r", "tick", "user"}.
class UidCommand : public Command {
public:
    explicit UidCommand(std::string boardUid, std::optional<std::int64_t> result = std::nullopt,
                        std::optional<std::int64_t> boardTick = std::nullopt);
    Json toJson() const override;

    std::string uid;
};

} // namespace halvoro
