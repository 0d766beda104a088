#pragma once

#include "core/protocol/Command.h"

namespace halvoro {

// A message whose body is the empty object {}: not even the base keys.
class EmptyBodyCommand : public Command {
public:
    using Command::Command;
    Json toJson() const override;
};

} // namespace halvoro
