/*
 * Logs which service dropped which reply of which board, and leaves both the board and the JSON
 * untouched.
 */
#include "core/services/ReplyHandlerSeam.h"

#include "core/model/board/KnxDevice.h"
#include "core/protocol/ReceivedCommand.h"
#include "core/support/AppLogger.h"

namespace halvoro {

void ReplyHandlerSeam::handleCommand(KnxDevice& board, const ReceivedCommand& command,
                                     const Json&) {
    // A command without a readable type has no name to look up; the log shows "?" for it.
    const auto type = command.readableType();
    AppLogger::d(
        QStringLiteral("%1 reply %2 of board %3 dropped: not handled yet")
            .arg(QLatin1String(service_), QLatin1String(type ? commandTypeName(*type) : "?"))
            .arg(board.id));
}

} // namespace halvoro
