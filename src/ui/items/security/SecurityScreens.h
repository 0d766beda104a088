#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QIcon;
class QPushButton;
class QWidget;

namespace halvoro {

class Auth;
class AuthFlows;
class BoardSessions;
class Building;
class BuildingController;
class RemoteManagement;
class Security;
class ServerGateway;
struct ItemScreenParts;
struct ThemeColors;

// What the alarm panel's screens reach: the dialogs' look and language, the session and its
// synchronisation, the server, the building screens' controller, the main board's learning
// replies and the window's routes.
struct SecurityScreens {
    ItemDialogContext dialogs;
    Auth& auth;
    AuthFlows& flows;
    ServerGateway& server;
    BuildingController& buildings;
    RemoteManagement& remotes;
    BoardSessions& sessions;
    // Closes every dialog and replaces every page by `route` ("/building").
    std::function<void(const std::string& route)> replaceAll{};
    std::function<void(const std::string& tag)> showHelp{};

    AppLocalizations texts() const { return AppLocalizations(dialogs.language); }
    // Makes `buildingId` the selected building and opens its page afresh, over no dialog.
    void reopenBuilding(std::int64_t buildingId) const;
    // The building with this id and its panel with `panelId` as the account holds them now (a
    // synchronisation replaces both); null when either is gone.
    std::shared_ptr<Building> building(std::int64_t buildingId) const;
    std::shared_ptr<Security> panel(std::int64_t buildingId, std::int64_t panelId) const;
    // Tells the user that the server did not take a change.
    void refused() const;
    // Tells the user that a change was not sent: the panel's board has not reported yet.
    void panelNotReported() const;
};

// The alarm panel's screens in the window that `parts` describe.
SecurityScreens securityScreensOf(const ItemScreenParts& parts);

// The head card of a panel tab: `leading`, the title in the middle and `trailing`, each control
// optional.
QWidget* securityTabHeader(const QString& title, QWidget* leading, QWidget* trailing,
                           const ThemeColors& theme);
// A card of a tab's list: `leading`, a title over a subtitle (each scaled down to fit), and
// `trailing` (either control may be null).
QWidget* securityCard(QWidget* leading, const QString& title, const QString& subtitle,
                      QWidget* trailing, const ThemeColors& theme);
// A calls switch with " تماس" under it.
QWidget* callSwitch(QWidget* toggle, const ThemeColors& theme);
// `list` (whose layout is a column) scrolling, its rows at the top.
QWidget* scrolledList(QWidget* list);
// One of the application's pictures as an icon of `side`.
QIcon assetIcon(ImagesList image, int side);
// A flat button of a tab's head card: an icon and an optional text.
QPushButton* securityHeadButton(const QIcon& icon, const QString& text, const ThemeColors& theme);

} // namespace halvoro
