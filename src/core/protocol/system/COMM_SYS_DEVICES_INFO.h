#pragma once

#include "core/protocol/BaseKeysCommand.h"

namespace halvoro {

// Asks the main board for the overview of the building's boards.
class COMM_SYS_DEVICES_INFO : public BaseKeysCommand {
public:
    using BaseKeysCommand::BaseKeysCommand;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_DEVICES_INFO; }
};

} // namespace halvoro
