#pragma once

#include "core/link/MessageOrigin.h"
#include "core/support/Json.h"

#include <functional>
#include <string>

namespace halvoro {

class KnxDevice;
class ReceivedCommand;

// Keeps each board's link state in step with the board's session replies (login, ping,
// reconnect, keep-alive, network devices) and hands search, time and location replies to the
// screens that asked for them.
class AuthenticationManagement {
public:
    // Slots that screens fill while they are open; an empty slot skips its reply.
    std::function<void(const Json&)> onSearchBoard;
    std::function<void(const std::string& boardId)> onLogin;
    std::function<void(const std::string& uid)> onDatabaseUpdated;
    std::function<void(const Json&)> onTime;
    std::function<void(const Json&)> onLocation;

    // A session reply of `board`, by its type. Every failure inside is logged and swallowed.
    void handleCommand(KnxDevice& board, const ReceivedCommand& command, const Json& reply,
                       const MessageOrigin& origin = {});
    void handleGetInfoCommand(const Json& reply);
    void handleSearchBoardCommand(const Json& reply);
    void handleReconnectCommand(KnxDevice& board, bool fromMqtt = false);
};

} // namespace halvoro
