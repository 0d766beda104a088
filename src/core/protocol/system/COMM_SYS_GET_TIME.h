#pragma once

#include "core/protocol/BaseKeysCommand.h"

namespace halvoro {

// Asks the main board for its clock and location; the clock and location tabs read the reply's
// "time" and "location" objects.
class COMM_SYS_GET_TIME : public BaseKeysCommand {
public:
    using BaseKeysCommand::BaseKeysCommand;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_GET_TIME; }
};

} // namespace halvoro
