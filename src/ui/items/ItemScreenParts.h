#pragma once

#include "ui/items/common/ItemDialog.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace halvoro {

class Auth;
class AuthFlows;
class Building;
class BoardSessions;
class BuildingBoardRequests;
class BuildingController;
class Clock;
class DisplaySettingsSync;
class MyHttpOverrides;
class IrDatabase;
class RemoteListSync;
class RemoteManagement;
class ServerGateway;
class TouchPanelAccessService;
struct AppSettings;
struct AppStatics;

// The application's parts that the item kinds' screens use.
struct ItemSession {
    Auth& auth;
    AuthFlows& flows;
    ServerGateway& server;
    Clock& clock;
    MyHttpOverrides& http;
    BuildingController& buildings;
    BoardSessions& boardSessions;
    // What the screens ask of a building's boards.
    const BuildingBoardRequests& boardRequests;
    RemoteManagement& remotes;
    // The buildings' remote lists, kept in step with the store and the server.
    RemoteListSync& remoteLists;
    // The server's database of IR remote codes.
    IrDatabase& irDatabase;
    TouchPanelAccessService& touchPanelAccess;
    // The icon styles that tiles may be given.
    DisplaySettingsSync& displaySettings;
    const AppSettings& settings;
    const AppStatics& statics;
};

// What each item kind's screens take of the window: the dialogs' look and language, the
// session's parts, and the window's few generic ways to show something. A kind's ui folder
// takes what it needs from here in its registration (ItemUiList.h); the window offers every kind
// the same, so it does not change when a kind is added.
struct ItemScreenParts {
    ItemDialogContext context;
    ItemSession session;
    // Pushes the page `make` makes (nothing when it makes none), under the route name `route`,
    // over the window's pages and the dialogs over them. None: kinds open no page.
    std::function<void(const QString& route, std::function<QWidget*()> make)> openPage{};
    // Leaves the page on top, back to the one below.
    std::function<void()> back{};
    // Closes every dialog and replaces every page by `route` ("/building").
    std::function<void(const std::string& route)> replaceAll{};
    // Opens the help page of a topic; none: dialogs show no help button.
    std::function<void(const std::string& tag)> showHelp{};
    // Pushes the building's music page, showing its current music player; none: no page.
    std::function<void(const std::shared_ptr<Building>& building)> openMusicPage{};
};

} // namespace halvoro
