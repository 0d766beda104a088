/*
 * Gathers what the remote screens need from the window's parts, and decides whether the user may
 * change remotes. The session's objects are held by reference, so they must outlive the bundle and
 * its copies.
 */
#include "ui/remote/RemoteScreens.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "ui/items/ItemScreenParts.h"

namespace halvoro {

RemoteScreens remoteScreensOf(const ItemScreenParts& parts) {
    return {.context = parts.context,
            .auth = parts.session.auth,
            .clock = parts.session.clock,
            .server = parts.session.server,
            .remoteLists = parts.session.remoteLists,
            .irDatabase = parts.session.irDatabase,
            .boardRequests = parts.session.boardRequests,
            .openPage = parts.openPage,
            .back = parts.back};
}

bool mayChangeRemotes(const RemoteScreens& screens, const Building& building) {
    const auto& user = screens.auth.user;
    // The order matters: with nobody signed in, the first test answers false before `guest` is
    // read.
    return user && !user->guest && building.remotes.versionValid();
}

} // namespace halvoro
