#include "core/services/GsmManagement.h"

#include "core/model/board/KnxDevice.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/ReceivedCommand.h"
#include "core/protocol/system/COMM_SYS_GET_GSM_INFO.h"
#include "core/services/ReplySlot.h"
#include "core/support/JsonCodec.h"

namespace halvoro {
namespace {

bool isUsersBoard(const KnxDevice& board) {
    const Auth* auth = board.context ? board.context->auth : nullptr;
    return auth && auth->findDevice(board.uid);
}

} // namespace

void GsmManagement::handleCommand(KnxDevice& board, const ReceivedCommand& command,
                                  const Json& reply) {
    if (!isUsersBoard(board)) {
        AppLogger::d(
            QStringLiteral("GSM reply of board %1 dropped: not the user's board").arg(board.id));
        return;
    }
    if (command.commandType() != CommandTypes::COMM_SYS_GET_GSM_INFO) return;
    try {
        const COMM_SYS_GET_GSM_INFO info = COMM_SYS_GET_GSM_INFO::fromJson(reply);
        callSlot("onGsmInfo", onGsmInfo, info);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("GSM information of board %1 dropped: %2")
                         .arg(board.id)
                         .arg(QString::fromUtf8(error.what())));
    }
}

} // namespace halvoro
