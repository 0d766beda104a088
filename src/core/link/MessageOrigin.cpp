/*
 * Decides whether a received message may change how a board is linked, weighing how the message
 * was authenticated against which board sent it.
 */
#include "core/link/MessageOrigin.h"

#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/support/AppLogger.h"

namespace halvoro {

bool mayChangeLink(const KnxDevice& target, const KnxDevice& sender, const MessageOrigin& origin,
                   LinkAuthority authority) {
    if (!target.speaksEncryptedPacket()) return true;
    // The sender must be the very same object as the target or, with the wider authority, the main
    // board of the same building: sender 5 may speak for board 8 when the building's deviceId is
    // 5.
    const bool vouched =
        &sender == &target ||
        (authority == LinkAuthority::BoardOrItsMainBoard && sender.building &&
         sender.building == target.building && sender.id == sender.building->deviceId);
    if (origin.authenticated && vouched) return true;
    AppLogger::d(QStringLiteral("board %1: link change by %2 board %3 ignored")
                     .arg(target.id)
                     .arg(QLatin1String(origin.authenticated ? "another" : "an unauthenticated"))
                     .arg(sender.id));
    return false;
}

} // namespace halvoro
