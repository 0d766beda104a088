#pragma once

#include "core/protocol/Command.h"

namespace halvoro {

// Base of the system group's messages (group 1); it adds nothing to Command. The system messages
// whose body is one of the shared shapes (base keys only, "uid" or "id" first, one integer
// first, the empty object) derive from that shape instead.
class COM_SYS : public Command {
public:
    using Command::Command;
};

} // namespace halvoro
