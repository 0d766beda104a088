#include "core/link/MessageOrigin.h"

#include "core/model/board/KnxDevice.h"
#include "core/support/AppLogger.h"

namespace halvoro {

bool mayChangeLink(const KnxDevice& board, const MessageOrigin& origin) {
    if (origin.authenticated || !board.speaksEncryptedPacket()) return true;
    AppLogger::d(
        QStringLiteral("unauthenticated session message for board %1 ignored").arg(board.id));
    return false;
}

} // namespace halvoro
