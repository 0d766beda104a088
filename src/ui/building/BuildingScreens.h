#pragma once

#include "core/support/l10n/AppLocalizations.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace halvoro {

class Auth;
class AuthFlows;
class Building;
class BuildingController;
class Clock;
class KnxDevice;
class MusicPlayer;
class BuildingBoardRequests;
class ItemGroup;
class ItemPresenter;
class BoardLinkKeeper;
class BoardSessions;
class Snackbar;
class DisplaySettingsSync;
class RemoteListSync;
struct RemoteScreens;
class BuildingBackgroundIO;
struct ApiContext;
struct ThemeColors;

// What the building page, its region tiles and the region dialog work with: the session, the
// board link, the server and the window's look. The window builds it once; every screen of a
// building reads the same one.
struct BuildingScreens {
    AppLocalizations texts;
    const ThemeColors& colors;
    Auth& auth;
    AuthFlows& authFlows;
    BuildingController& buildingController;
    BoardSessions& boardSessions;
    // What the screens ask of a building's boards.
    BuildingBoardRequests& boardRequests;
    BoardLinkKeeper& boardLink;
    ApiContext& api;
    const Snackbar& snackbar;
    const BuildingBackgroundIO& backgrounds;
    const ItemPresenter& presenter;
    Clock& clock;
    // The building's remote list and display settings, kept in step with the store and server.
    RemoteListSync& remoteLists;
    DisplaySettingsSync& displaySettings;
    // Opens the dialog of a whole item group.
    std::function<void(const std::shared_ptr<ItemGroup>& group, QWidget* from)> openGroupDialog{};
    // Replaces every page with the route.
    std::function<void(const std::string& route)> replaceAll{};

    // What other screens bring; a screen whose entry is empty offers nothing for it.
    // The building's support ticket conversation.
    std::function<void(const std::shared_ptr<Building>& building, QWidget* from)> openTickets{};
    // The help of a topic.
    std::function<void(const std::string& topic, QWidget* from)> showHelp{};
    // What the remote tiles of the region dialog open.
    const RemoteScreens* remotes = nullptr;
    // The building's action bar.
    std::function<QWidget*(const std::shared_ptr<Building>& building)> makeActionBar{};
    // The volume sheet of a player, showing only the region `reg`.
    std::function<void(QWidget* from, const std::shared_ptr<MusicPlayer>& player, std::int64_t reg)>
        openVolumeSheet{};
    // The main board's manual connection to the building's Wi-Fi.
    std::function<void(KnxDevice& board, QWidget* from)> openManualConnection{};
    // Stores the recorded scene on the main board under `name`; `onSaved` once it is through.
    std::function<void(Building& building, const std::string& name, std::function<void()> onSaved)>
        saveScenario{};
};

} // namespace halvoro
