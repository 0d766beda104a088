/*
 * Looks up the signed-in user's board by uid and decides whether a message may change a board's
 * link.
 */
#include "core/services/SessionBoards.h"

#include "core/link/KnxDevice.h"
#include "core/model/User.h"
#include "core/services/Auth.h"
#include "core/support/AppLogger.h"

namespace halvoro {

KnxDevice* findUserBoard(const std::string& uid) {
    const auto& user = auth().user;
    if (!user) return nullptr;
    // Empty entries are skipped and the first match wins; the returned pointer does not own the
    // board.
    for (const auto& board : user->devices())
        if (board && board->uid == uid) return board.get();
    return nullptr;
}

bool mayChangeLink(const KnxDevice& board, const MessageOrigin& origin) {
    if (origin.authenticated || !board.speaksEncryptedPacket()) return true;
    AppLogger::d(
        QStringLiteral("unauthenticated session message for board %1 ignored").arg(board.id));
    return false;
}

} // namespace halvoro
