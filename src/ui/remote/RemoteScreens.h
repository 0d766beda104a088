#pragma once

#include "ui/items/common/ItemDialog.h"

#include <QString>

#include <functional>

class QWidget;

namespace halvoro {

class Auth;
class Building;
class BuildingBoardRequests;
class Clock;
class IrDatabase;
class RemoteListSync;
class ServerGateway;
struct ItemScreenParts;

// What the remote and air-conditioner screens work with: the dialogs' look and language, the
// session, the server's IR brand database and the building's remote lists. The window makes
// it once from what it offers every item kind.
struct RemoteScreens {
    ItemDialogContext context;
    Auth& auth;
    Clock& clock;
    ServerGateway& server;
    RemoteListSync& remoteLists;
    IrDatabase& irDatabase;
    // What the screens ask of a building's boards.
    const BuildingBoardRequests& boardRequests;
    // Pushes the page `make` makes under the route name `route` (the air-conditioner page).
    std::function<void(const QString& route, std::function<QWidget*()> make)> openPage{};
    // Leaves the page on top.
    std::function<void()> back{};
};

RemoteScreens remoteScreensOf(const ItemScreenParts& parts);

// Whether the signed-in user may change `building`'s remotes now: not a guest, and the remote
// list's server version is known (before that an upload could replace the server's list).
bool mayChangeRemotes(const RemoteScreens& screens, const Building& building);

} // namespace halvoro
