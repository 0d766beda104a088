/*
 * Passes the GSM information of a building's main board on to the screens. A message goes through
 * three filters in turn: the handler checks that the sender is its building's main board, then
 * handleCommand checks that the user has the board and that the type carries information. Only
 * then is the reply parsed.
 */
#include "core/services/GsmManagement.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/protocol/system/COMM_SYS_GET_GSM_INFO.h"

namespace halvoro {

GsmManagement::GsmManagement(BoardMessageRouter& messages, const Auth& auth) : auth_(auth) {
    using T = CommandTypes;
    for (const T type : {T::COMM_SYS_GET_GSM_INFO, T::COMM_SYS_SEND_USSD, T::COMM_SYS_CANCEL_USSD})
        messages.handle(type, {}, [this](const BoardMessage& message) {
            KnxDevice& board = *message.board();
            // The module answers through its building's main board.
            if (board.building && board.building->deviceId == board.id)
                handleCommand(board, message.type(), message.json());
        });
}

void GsmManagement::handleCommand(KnxDevice& board, CommandTypes type, const Json& reply) {
    // Looked up afresh for each reply, so a change in the user's boards counts from the next reply
    // on. It precedes the type test, so USSD replies of other boards are logged too.
    if (!auth_.findDevice(board.uid)) {
        AppLogger::d(
            QStringLiteral("GSM reply of board %1 dropped: not the user's board").arg(board.id));
        return;
    }
    if (type != CommandTypes::COMM_SYS_GET_GSM_INFO) return;
    try {
        const COMM_SYS_GET_GSM_INFO info = COMM_SYS_GET_GSM_INFO::fromJson(reply);
        tell(&GsmManagement::gsmInfo, "the GSM information", info);
    } catch (const std::exception& error) {
        // A reply that fromJson rejects ends here and reaches no screen.
        AppLogger::d(QStringLiteral("GSM information of board %1 dropped: %2")
                         .arg(board.id)
                         .arg(QString::fromUtf8(error.what())));
    }
}

} // namespace halvoro
