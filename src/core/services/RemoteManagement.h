#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/services/ReplyNotifier.h"
#include "core/support/Json.h"

namespace halvoro {

class BoardMessageRouter;
class Building;
class CommandRouter;

// The remote learning of a building's main board: its replies, and its end when a screen drops
// it.
class RemoteManagement final : public ReplyNotifier {
    Q_OBJECT
public:
    // Hears the main boards' replies through `messages` and asks them through `router`; both
    // outlive it.
    RemoteManagement(BoardMessageRouter& messages, CommandRouter& router);

    // Has the building's main board stop listening for a remote; nothing without a main board.
    void endLearning(const Building& building) const;

    // A capture goes to `remoteCaptured`; a remote list reply with "learn" 1 to `learnStarted`;
    // setting a remote or a key changes nothing here. With no screen listening, the reply is
    // dropped.
    void handleCommand(CommandTypes type, const Json& reply);

Q_SIGNALS:
    // For the remote add dialog: a captured remote key, the reply as it came.
    void remoteCaptured(const Json& reply);
    // For the screen that starts learning: the board began to listen for a remote.
    void learnStarted();

private:
    CommandRouter& router_;
};

} // namespace halvoro
