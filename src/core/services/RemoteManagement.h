#pragma once

#include "core/support/Json.h"

#include <functional>

namespace halvoro {

class KnxDevice;
class ReceivedCommand;

// The remote-learning replies of a building's main board.
class RemoteManagement {
public:
    // Filled by the remote add dialog: a captured remote key, the reply as it came.
    std::function<void(const Json& reply)> onRemoteCaptured;
    // Filled by the screen that starts learning: the board began to listen for a remote.
    std::function<void()> onLearnStarted;

    // A capture goes to `onRemoteCaptured`; a remote list reply with "learn" 1 to
    // `onLearnStarted`; setting a remote or a key changes nothing here. An empty slot drops the
    // reply.
    void handleCommand(KnxDevice& board, const ReceivedCommand& command, const Json& reply);
};

} // namespace halvoro
