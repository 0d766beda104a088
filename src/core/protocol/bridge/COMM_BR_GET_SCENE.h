#pragma once

#include "core/protocol/BaseKeysCommand.h"

namespace halvoro {

// Asks the main board for its scene list; it answers page by page (ScenePage).
class COMM_BR_GET_SCENE : public BaseKeysCommand {
public:
    using BaseKeysCommand::BaseKeysCommand;
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_GET_SCENES; }
};

} // namespace halvoro
