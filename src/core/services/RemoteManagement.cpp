#include "core/services/RemoteManagement.h"

#include "core/protocol/ReceivedCommand.h"
#include "core/services/ReplySlot.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

namespace halvoro {

void RemoteManagement::handleCommand(KnxDevice&, const ReceivedCommand& command,
                                     const Json& reply) {
    switch (command.commandType()) {
    case CommandTypes::COMM_SYS_GET_REMOTES:
        if (json::isIntegerOne(reply, "learn")) callSlot("onLearnStarted", onLearnStarted);
        return;
    case CommandTypes::COMM_SYS_REMOTE_CAPTURED:
        callSlot("onRemoteCaptured", onRemoteCaptured, reply);
        return;
    default:
        return;
    }
}

} // namespace halvoro
