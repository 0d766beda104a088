#pragma once

#include "core/protocol/IdCommand.h"

namespace halvoro {

// Runs the scene whose id text is `id`.
class COMM_BR_RUN_SCENE : public IdCommand {
public:
    using IdCommand::IdCommand;
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_RUN_SCENE; }
};

} // namespace halvoro
