#pragma once

#include "core/protocol/UidCommand.h"

namespace halvoro {

// Asks the main board to apply the rescue configuration to the board whose uid is `uid`.
class COMM_SYS_SET_RESCUE_CONFIG : public UidCommand {
public:
    using UidCommand::UidCommand;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_SET_RESCUE_CONFIG; }
};

} // namespace halvoro
