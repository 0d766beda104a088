#pragma once

#include "core/protocol/IntegerFieldCommand.h"

namespace halvoro {

// Starts (1) or ends (0) the alarm panel's remote learning: {"learn", "r", "tick", "user"}.
class COMM_SYS_SET_REMOTE : public IntegerFieldCommand {
public:
    explicit COMM_SYS_SET_REMOTE(std::int64_t learn) : IntegerFieldCommand("learn", learn) {}
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_SET_REMOTE; }
};

} // namespace halvoro
