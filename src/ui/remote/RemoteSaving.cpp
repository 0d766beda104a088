/*
 * Tests whether a building's remote list can be stored and reports a refusal on the snackbar
 * itself, so a caller need not show a message of its own.
 */
#include "ui/remote/RemoteSaving.h"

#include "core/model/building/Building.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/Snackbar.h"
#include "ui/remote/RemoteScreens.h"

namespace halvoro {

bool remoteListSavable(const RemoteScreens& screens, const Building& building) {
    if (building.remotes.loaded() && building.remotes.versionValid()) return true;
    screens.context.snackbar.displaySnackbar({}, RemoteListSync::kNotSaved);
    return false;
}

} // namespace halvoro
