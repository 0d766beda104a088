#pragma once

#include "core/protocol/Command.h"

namespace halvoro {

// A message whose body is only the base keys: {"r", "tick", "user"}.
class BaseKeysCommand : public Command {
public:
    using Command::Command;
    Json toJson() const override;
};

} // namespace halvoro
