#pragma once

#include "core/model/board/ConnectionMode.h"

#include <optional>

namespace halvoro {

class Command;
class KnxDevice;

// The door through which a record's command reaches a board. The board link implements it
// (CommunicationManager); records reach it through their SessionContext.
class CommandRouter {
public:
    virtual ~CommandRouter() = default;
    // Routes one command to one board by `forcedTo` (none: by the board's link) and returns at
    // once. Never fails towards the caller: a command without a board or a route is logged and
    // dropped.
    virtual void send(const Command& command, KnxDevice* device,
                      std::optional<ConnectionMode> forcedTo = std::nullopt) = 0;
};

} // namespace halvoro
