/*
 * Answers both transfer calls with a debug log line alone, naming the board or the message type;
 * the text of a reply is ignored.
 */
#include "core/link/BoardTransfers.h"

#include "core/model/board/KnxDevice.h"
#include "core/support/AppLogger.h"

namespace halvoro {

void cancelDatabaseTransfer(KnxDevice& board) {
    AppLogger::d(QStringLiteral("board %1: no database transfer to cancel").arg(board.id));
}

void notifyTransfers(CommandTypes type, const std::string&) {
    AppLogger::d(QStringLiteral("%1 dropped: no transfer is running")
                     .arg(QLatin1String(commandTypeName(type))));
}

} // namespace halvoro
