/*
 * Handles a board's ping: it resets the silence counter of the path used, records the reported
 * state, and answers or logs in again where needed. The order matters, since the choice between
 * answer and login depends on the path's state before this ping raises it. The version check comes
 * last and may start a database upload or a synchronisation.
 */
#include "core/link/KnxDeviceLink.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/protocol/system/COMM_SYS_PING.h"
#include "core/protocol/system/COMM_SYS_USER_PING.h"
#include "core/services/AuthenticationManagement.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

namespace halvoro {
namespace {

// Raises the path the ping came on; a ping proves the path is alive.
void raisePath(KnxDevice& board, bool fromMqtt) {
    if (fromMqtt)
        board.setServerConnected(true);
    else
        board.setNetworkConnected(true);
}

void recordReportedState(KnxDevice& board, const COMM_SYS_PING& ping, const Json& reply,
                         const MessageOrigin& origin) {
    // Connection type and signal are taken only from pings over the broker; a local ping leaves
    // the last values.
    if (origin.fromMqtt) {
        board.connType = ping.connType;
        board.signal = ping.signal;
    }
    board.reportedDv = ping.dv;
    if (!origin.sender.isNull()) board.ip = origin.sender;
    if (const Json* linked = json::find(reply, "isLinked")) board.isLinked = *linked == 1;
    if (board.building) board.building->uv = ping.uv;
}

} // namespace

void AuthenticationManagement::handlePingCommand(KnxDevice& sender, const Json& reply,
                                                 const MessageOrigin& origin) {
    try {
        const COMM_SYS_PING ping = COMM_SYS_PING::fromJson(reply);
        // A ping may name another board than its sender; that one is looked up, and mayChangeLink
        // decides whether the sender may speak for it.
        KnxDevice* board = ping.boardId == sender.uid ? &sender : auth_.findDevice(ping.boardId);
        if (!board || ping.r != 0 || !mayChangeLink(*board, sender, origin)) return;
        // A required new login replaces the rest of the handling: nothing from this ping is
        // recorded.
        if (board->consumeNewEncryptionLoginRequired()) {
            link_.sendLogin(*board, origin.fromMqtt);
            return;
        }
        // Read before later steps can raise the path: a ping over a broker path that was down gets
        // a login, not an answer.
        const bool answerOverBroker = origin.fromMqtt && board->serverConnected;
        if (origin.fromMqtt)
            board->serverSilentTicks = 0;
        else
            board->localSilentTicks = 0;
        // A local ping raises the path only after an accepted login; otherwise the test below
        // sends one.
        if (!origin.fromMqtt && !board->networkConnected && board->loginAccepted)
            board->setNetworkConnected(true);
        recordReportedState(*board, ping, reply, origin);
        const bool pathUp = origin.fromMqtt ? board->serverConnected : board->networkConnected;
        if (!pathUp) link_.sendLogin(*board, origin.fromMqtt);
        if (answerOverBroker)
            link_.sendToSelf(*board, COMM_SYS_USER_PING(), ConnectionMode::Internet);
        // A board led by another comes up on the ping alone. This follows the login test, so a
        // path that was down has still had its login sent.
        if (board->building && board->building->deviceId != 0 && !board->leadsItsBuilding())
            raisePath(*board, origin.fromMqtt);
        checkVersion(ping.dv, *board);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("ping dropped: %1").arg(error.what()));
    }
}

} // namespace halvoro
