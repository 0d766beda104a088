#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <string>

class QNetworkReply;
class QWidget;

namespace halvoro {

class AppRoutes;
class Auth;
class AuthFlows;
class BuildingController;
class Clock;
class CommunicationManager;
class BoardLinkKeeper;
class BoardSessions;
class LocaleController;
class MainService;
class ProfileService;
class Snackbar;
class StorageManager;
struct AppStatics;
struct ThemeColors;

// What the dashboard, its side menu and the server's message dialogs use of the application.
// Copied into each of them; everything it names outlives the window.
struct DashboardParts {
    Auth& auth;
    AuthFlows& flows;
    MainService& mainService;
    ProfileService& profile;
    StorageManager& store;
    const Snackbar& snackbar;
    Clock& clock;
    CommunicationManager& boards;
    BoardLinkKeeper& boardLink;
    BoardSessions& boardSessions;
    BuildingController& buildings;
    AppRoutes& routes;
    const AppStatics& statics;
    LocaleController& locale;
    const ThemeColors& theme;
    // The maker's web site: the new version's download and the message pictures.
    QString webSite;
    // Starts fetching a picture; null when it cannot be asked for.
    std::function<QNetworkReply*(const QUrl& url)> fetchPicture;
    // Opens a link with the system's handler.
    std::function<bool(const QUrl& url)> openLink;
    // The help of a screen by its tag.
    std::function<void(const std::string& tag)> showHelp;
    // The dialogs of neighbouring features, opened over `from`; empty while they do not exist.
    std::function<void(QWidget* from)> openWallet;
    std::function<void(QWidget* from)> openFindDevice;
    std::function<void(QWidget* from)> openPackageManager;
};

} // namespace halvoro
