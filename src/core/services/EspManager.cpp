#include "core/services/EspManager.h"

#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/ReceivedCommand.h"
#include "core/protocol/ReplyKeys.h"
#include "core/protocol/system/COMM_SYS_WIFI_INFO.h"
#include "core/services/ReplySlot.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

void EspManager::handleCommand(KnxDevice& board, const ReceivedCommand& command,
                               const Json& reply) {
    try {
        switch (command.commandType()) {
        case CommandTypes::COMM_SYS_WIFI_INFO:
        case CommandTypes::COMM_SYS_WIFI_INFO_RESPONSE:
            return handleGetInfoCommand(board, reply);
        case CommandTypes::COMM_SYS_WIFI_CONNECT:
            if (onWifiConnected && ReplyKeys::read(reply).r == 0)
                callSlot("onWifiConnected", onWifiConnected);
            return;
        case CommandTypes::COMM_SYS_WIFI_DISCONNECT:
        case CommandTypes::COMM_SYS_WIFI_CHANGE_PASS:
            if (board.context && board.context->router)
                board.context->router->send(COMM_SYS_WIFI_INFO(), &board);
            return;
        default:
            return;
        }
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("Wi-Fi reply of board %1 dropped: %2")
                         .arg(board.id)
                         .arg(QString::fromUtf8(error.what())));
    }
}

void EspManager::handleGetInfoCommand(KnxDevice& board, const Json& reply) {
    if (!onWifiInfo) {
        AppLogger::d(
            QStringLiteral("Wi-Fi information of board %1 dropped: no screen asked").arg(board.id));
        return;
    }
    const COMM_SYS_WIFI_INFO info = COMM_SYS_WIFI_INFO::fromJson(reply);
    callSlot("onWifiInfo", onWifiInfo, info, board);
}

} // namespace halvoro
