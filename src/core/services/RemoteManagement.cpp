/*
 * Turns replies about remotes from a building's main board into signals for open screens, and
 * sends the command that ends learning. The handler set up in the constructor filters by board,
 * handleCommand picks the signal, and tell emits it or logs the drop. Nothing is kept between
 * replies.
 */
#include "core/services/RemoteManagement.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/protocol/system/COMM_SYS_SET_REMOTE.h"
#include "core/support/JsonRead.h"

namespace halvoro {

RemoteManagement::RemoteManagement(BoardMessageRouter& messages, CommandRouter& router)
    : router_(router) {
    using T = CommandTypes;
    for (const T type : {T::COMM_SYS_SET_REMOTE, T::COMM_SYS_SET_REMOTE_KEY,
                         T::COMM_SYS_REMOTE_CAPTURED, T::COMM_SYS_GET_REMOTES})
        messages.handle(type, {}, [this](const BoardMessage& message) {
            // With building->deviceId 5, a reply of board 5 goes on and one of board 7 stops here.
            // handleCommand does not repeat this check.
            const KnxDevice& board = *message.board();
            // Remotes are learned through the building's main board.
            if (board.building && board.building->deviceId == board.id)
                handleCommand(message.type(), message.json());
        });
}

void RemoteManagement::handleCommand(CommandTypes type, const Json& reply) {
    switch (type) {
    case CommandTypes::COMM_SYS_GET_REMOTES:
        // A remote list without "learn" 1 ends here without a log line.
        if (json::isIntegerOne(reply, "learn"))
            tell(&RemoteManagement::learnStarted, "the start of learning");
        return;
    case CommandTypes::COMM_SYS_REMOTE_CAPTURED:
        tell(&RemoteManagement::remoteCaptured, "a captured remote key", reply);
        return;
    default:
        return;
    }
}

void RemoteManagement::endLearning(const Building& building) const {
    if (KnxDevice* mainBoard = building.getDevice())
        router_.send(COMM_SYS_SET_REMOTE(0), mainBoard);
}

} // namespace halvoro
