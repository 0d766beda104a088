#pragma once

#include "core/protocol/BaseKeysCommand.h"

namespace halvoro {

// Asks the main board for the state of every item; it answers with the same type carrying
// "packets".
class COMM_BR_GET_ALL_ITEM_STATES : public BaseKeysCommand {
public:
    using BaseKeysCommand::BaseKeysCommand;
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_GET_ALL_ITEM_STATES; }
};

} // namespace halvoro
