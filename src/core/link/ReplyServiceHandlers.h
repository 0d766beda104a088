#pragma once

#include "core/link/MessageOrigin.h"
#include "core/support/Json.h"

namespace halvoro {

class Building;
class KnxDevice;
class ReceivedCommand;

// The owners of the board replies that are not item state, as a board's reply dispatcher
// (KnxDeviceDispatcher) hands them on; the services implement it. `reply` is the message's body.
class ReplyServiceHandlers {
public:
    virtual ~ReplyServiceHandlers() = default;

    // Login, ping, keep-alive, network devices: AuthenticationManagement.
    virtual void handleSession(KnxDevice& board, const ReceivedCommand& command, const Json& reply,
                               const MessageOrigin& origin) = 0;
    // The building's board logs.
    virtual void handleLogs(Building& building, const ReceivedCommand& command,
                            const Json& reply) = 0;
    // The board's storage explorer, Wi-Fi module and scene lists.
    virtual void handleFileExplorer(KnxDevice& board, const ReceivedCommand& command,
                                    const Json& reply) = 0;
    virtual void handleWifi(KnxDevice& board, const ReceivedCommand& command,
                            const Json& reply) = 0;
    virtual void handleScenes(KnxDevice& board, const ReceivedCommand& command,
                              const Json& reply) = 0;
    // Remote learning and GSM module replies of a building's main board.
    virtual void handleRemotes(KnxDevice& mainBoard, const ReceivedCommand& command,
                               const Json& reply) = 0;
    virtual void handleGsm(KnxDevice& mainBoard, const ReceivedCommand& command,
                           const Json& reply) = 0;
};

} // namespace halvoro
