#pragma once

#include "core/protocol/Command.h"

#include <string>

namespace halvoro {

// A message that names one board by its uid: {"uid", "r", "tick", "user"}.
class UidCommand : public Command {
public:
    explicit UidCommand(std::string uid, std::optional<std::int64_t> r = std::nullopt,
                        std::optional<std::int64_t> tick = std::nullopt);
    Json toJson() const override;

    std::string uid;
};

} // namespace halvoro
