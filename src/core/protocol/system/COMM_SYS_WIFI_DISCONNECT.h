#pragma once

#include "core/protocol/UidCommand.h"

namespace halvoro {

// Disconnects the board whose uid is `uid` from its Wi-Fi network.
class COMM_SYS_WIFI_DISCONNECT : public UidCommand {
public:
    using UidCommand::UidCommand;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_WIFI_DISCONNECT; }
};

} // namespace halvoro
