#pragma once

#include "core/protocol/CommandTypes.h"
#include "core/services/ReplyNotifier.h"
#include "core/support/Json.h"

namespace halvoro {

class BoardMessageRouter;

// The remote-learning replies of a building's main board.
class RemoteManagement final : public ReplyNotifier {
    Q_OBJECT
public:
    // Hears the main boards' replies through `messages`, which outlives it.
    explicit RemoteManagement(BoardMessageRouter& messages);

    // A capture goes to `remoteCaptured`; a remote list reply with "learn" 1 to `learnStarted`;
    // setting a remote or a key changes nothing here. With no screen listening, the reply is
    // dropped.
    void handleCommand(CommandTypes type, const Json& reply);

Q_SIGNALS:
    // For the remote add dialog: a captured remote key, the reply as it came.
    void remoteCaptured(const Json& reply);
    // For the screen that starts learning: the board began to listen for a remote.
    void learnStarted();
};

} // namespace halvoro
