#pragma once

#include "core/link/BluetoothRequestGate.h"
#include "core/link/BoardItemPort.h"
#include "core/link/BoardLinkKeeper.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/BoardSessions.h"
#include "core/link/CommunicationManager.h"
#include "core/link/FtpTransfers.h"
#include "core/link/ItemReplies.h"
#include "core/link/LinkContext.h"
#include "core/link/LocalUdpConfig.h"
#include "core/link/UserKeyCounters.h"
#include "core/model/building/BuildingController.h"
#include "core/model/layout/RegionController.h"
#include "core/model/session/Auth.h"
#include "core/model/session/ServerSettings.h"
#include "core/model/session/SessionContext.h"
#include "core/model/store/InstallKeyFile.h"
#include "core/model/store/SecureValues.h"
#include "core/model/store/StorageManager.h"
#include "core/protocol/wire/GcmKeyring.h"
#include "core/services/ScenarioActions.h"
#include "core/services/ServiceManager.h"
#include "core/services/TouchPanelManager.h"
#include "core/services/UpdateCheck.h"
#include "core/services/api/ApiGateway.h"
#include "core/services/api/MyHttpOverrides.h"
#include "core/services/building/DisplaySettingsSync.h"
#include "core/services/building/RemoteListSync.h"
#include "core/services/cert/CertificateManager.h"
#include "core/services/session/AppRoutes.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/BuildingEditService.h"
#include "core/services/session/ItemRenameService.h"
#include "core/services/session/MainService.h"
#include "core/services/session/ProfileService.h"
#include "core/services/session/ServerPushes.h"
#include "core/services/session/SupportAccessCountdown.h"
#include "core/services/session/TouchPanelCredentials.h"
#include "core/services/session/UsersService.h"
#include "core/services/sharing/ItemShareController.h"
#include "core/services/tickets/TicketConversationPageController.h"
#include "core/support/AppSettings.h"
#include "core/support/AppVersion.h"
#include "core/support/Clock.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"

#include <optional>

namespace halvoro {

class CommandRouter;
class ServerGateway;

// The composition root: it makes every long-lived part once, in the order they depend on each
// other, and hands each part what it uses. main() makes one; a test makes its own with its own
// edges. Nothing else holds application-wide state.
class Application {
public:
    // What differs between the installed program and a test.
    struct Edges {
        AppSettings settings = AppSettings::defaults();
        // Null: the system clock.
        Clock* clock = nullptr;
        // Null: commands leave through the board link (`communicationManager`); a test may
        // record them instead.
        CommandRouter* router = nullptr;
        // None: the settings' board port and destinations.
        std::optional<LocalUdpConfig> localUdp;
        // Null: the maker's servers over HTTPS (`apiGateway`); a test may fake them.
        ServerGateway* server = nullptr;
        // Where the key of the store's secrets lives; empty: the user's configuration folder.
        QString installKeyFolder = {};
        // This device's serial number, a wall panel's identity; null: the system's machine id.
        std::function<std::string()> deviceSerial = {};
    };

    explicit Application(Edges edges);
    // Drops the account first, so that its records go while everything they point to stays.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the local store in `storeFolder` and takes the language and the wall-panel
    // registration stored there, starts listening for boards and the link watchdog.
    void start(const QString& storeFolder = StorageManager::defaultFolder());
    // What runs once the window shows: the forced-update check in 5 s and the support-access
    // countdown every minute.
    void startTimers();

    // The user texts in the language the user chose.
    AppLocalizations texts() const { return AppLocalizations(language); }

    const AppSettings settings;
    const std::function<std::string()> deviceSerial;

private:
    SystemClock systemClock_;

public:
    Clock& clock;
    // This application's version and the newest one the server announced.
    AppStatics statics;
    Snackbar snackbar;
    StorageManager store;
    // The installation's key, apart from the store, and the store's records sealed under it.
    InstallKeyFile installKey;
    SecureValues secrets{installKey, store};
    UserKeyCounters userKeyCounters{store};
    GcmKeyring packetCiphers;
    Language language = kFallbackLanguage;
    Auth auth;
    // Requests to the maker's servers, and what each reads and reacts with.
    MyHttpOverrides http{settings};
    ApiContext apiContext{http, settings, auth, store, snackbar};
    ApiGateway apiGateway{apiContext};
    // Where the core's server requests go: `apiGateway` unless a test fakes the servers.
    ServerGateway& server;
    // The server settings of this run, which the main service downloads.
    ServerSettings serverSettings;
    BuildingController buildingController;
    RegionController regionController;
    // How each board of the account is reached: the link's state of it.
    BoardSessions boardSessions;
    const LinkContext linkContext;
    // The one road of what boards send: the transports hand every message here, and the parts
    // below register the handler of each type.
    BoardMessageRouter boardMessages;
    // Routes each command to the UDP or the broker transport.
    CommunicationManager communicationManager;
    // Where records and the board link send: `communicationManager` unless a test records.
    CommandRouter& router;
    // The running file transfers, whichever transport carries them.
    FtpTransfers fileTransfers;
    // The boards' logins, keep-alives and watchdog.
    BoardLinkKeeper boardLink;
    // Item states and item replies to the items.
    ItemReplies itemReplies;
    BluetoothRequestGate bluetoothGate;
    // How items send and write files: to the board that carries them now.
    BoardItemPort itemPort;
    // What the account's records reach: read an account with it (User::fromJson).
    const SessionContext sessionContext;
    // The page shown; the window follows it.
    AppRoutes routes;
    // The server's signing of device certificates, and a wall panel's certificate and token.
    CertificateManager certificates{apiContext};
    TouchPanelCredentials panelCredentials{apiContext, certificates, secrets};
    // Sign-in, synchronisation, saving and signing out of the session.
    AuthFlows authFlows{{auth, store, secrets, server, snackbar, clock, sessionContext,
                         fileTransfers, communicationManager, buildingController, routes,
                         panelCredentials},
                        settings.touchPanel};
    // The handlers of board replies that are not item state.
    ServiceManager serviceManager;
    // Status, server settings (which start the broker link) and the support desk's data; the
    // session's flows start them by signal.
    MainService mainService{{auth, store, secrets, server, communicationManager, serverSettings,
                             authFlows, routes, statics, &fileTransfers, &certificates}};
    // A building's users, kept in step with the server.
    UsersService usersService{{auth, server, snackbar, authFlows}};
    // The account's own name, e-mail address and wallet balance on the server.
    ProfileService profileService{{auth, server, authFlows}};
    // Wall panels: their beat, find and registration messages.
    TouchPanelManager touchPanelManager{
        {auth, store, clock, communicationManager, boardSessions, boardMessages}};
    // The end of support staff's access, minute by minute, and the forced-update check.
    SupportAccessCountdown supportCountdown{{auth, clock, authFlows, routes}};
    UpdateCheck updateCheck{server, clock, statics,
                            [this](const std::string& route) { routes.replaceAll(route); }};
    // Item sharing between buildings: this device's offers and the receiving wizard.
    ItemShareController itemShareController{{server, communicationManager, authFlows, snackbar}};
    // What the server pushes through the broker.
    ServerPushes serverPushes{{auth, authFlows, routes, itemShareController, snackbar, clock},
                              communicationManager.mqttServer()};
    // The support conversation of the building last opened, kept while its page is closed.
    TicketConversationPageController tickets{
        {auth, server, clock, snackbar, serverPushes, mainService, language}};
    // Item and item group names kept in step with the server.
    ItemRenameService itemRenames{{auth, server, authFlows}};
    // A building's floors, regions and items as its administrator edits them on the server.
    BuildingEditService buildingEdits{{auth, server, authFlows}};
    // Each building's remote list and display settings, in step with the store and the server.
    RemoteListSync remoteLists{{store, server, clock, snackbar, auth}};
    DisplaySettingsSync displaySettings{{store, server, clock}};
    // A building's scenes on its main board, and its scene mode.
    ScenarioActions scenarioActions{{auth, router, fileTransfers, snackbar, routes, language}};
};

} // namespace halvoro
