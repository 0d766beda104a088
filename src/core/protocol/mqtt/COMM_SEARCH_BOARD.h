#pragma once

#include "core/protocol/EmptyBodyCommand.h"

namespace halvoro {

// Asks the boards of the local network to make themselves known; each answers with its "uid",
// "qrCode" and "buildingID". Sent in clear: the boards that answer are not known yet.
class COMM_SEARCH_BOARD : public EmptyBodyCommand {
public:
    using EmptyBodyCommand::EmptyBodyCommand;
    CommandTypes commandType() const override { return CommandTypes::COMM_SEARCH_BOARD; }
    bool encrypted() const override { return false; }
};

} // namespace halvoro
