#pragma once

namespace halvoro {

class Building;
struct RemoteScreens;

// Whether `building`'s remote list can be stored now: loaded, and its server version known.
// When it cannot, the snackbar says the remote was not stored, so that a screen that goes on
// as if it had been does not leave the user believing it.
bool remoteListSavable(const RemoteScreens& screens, const Building& building);

} // namespace halvoro
