#pragma once

#include "core/protocol/EmptyBodyCommand.h"

namespace halvoro {

// The client's answer to a board's ping that came over MQTT while the board's MQTT link was
// already up.
class COMM_SYS_USER_PING : public EmptyBodyCommand {
public:
    using EmptyBodyCommand::EmptyBodyCommand;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_USER_PING; }
};

} // namespace halvoro
