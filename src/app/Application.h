#pragma once

#include "core/link/BoardAnswerWatch.h"
#include "core/link/BoardItemPort.h"
#include "core/link/BoardLinkKeeper.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/BoardSessions.h"
#include "core/link/CommonSessionHistory.h"
#include "core/link/CommunicationManager.h"
#include "core/link/FtpTransfers.h"
#include "core/link/ItemReplies.h"
#include "core/link/LinkContext.h"
#include "core/link/LocalUdpConfig.h"
#include "core/link/TouchPanelLink.h"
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
#include "core/services/ProgramActions.h"
#include "core/services/ScenarioActions.h"
#include "core/services/ServiceManager.h"
#include "core/services/TouchPanelManager.h"
#include "core/services/UpdateCheck.h"
#include "core/services/api/ApiGateway.h"
#include "core/services/api/MyHttpOverrides.h"
#include "core/services/backups/ScenarioProgramBackups.h"
#include "core/services/building/AlarmPanelNotices.h"
#include "core/services/building/BuildingBoardRequests.h"
#include "core/services/building/DisplaySettingsSync.h"
#include "core/services/building/RemoteListSync.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "core/services/buildingsettings/GuestService.h"
#include "core/services/buildingsettings/UserAccessService.h"
#include "core/services/cert/CertificateManager.h"
#include "core/services/devices/BluetoothAccessService.h"
#include "core/services/devices/DeviceMaintenance.h"
#include "core/services/packages/PackageService.h"
#include "core/services/remote/IrDatabase.h"
#include "core/services/session/AppRoutes.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/BuildingEditService.h"
#include "core/services/session/ItemRenameService.h"
#include "core/services/session/MainService.h"
#include "core/services/session/ProfileService.h"
#include "core/services/session/ServerPushes.h"
#include "core/services/session/SupportAccessCountdown.h"
#include "core/services/session/TouchPanelAccessService.h"
#include "core/services/session/TouchPanelCredentials.h"
#include "core/services/session/UsersService.h"
#include "core/services/sharing/ItemShareController.h"
#include "core/services/tickets/TicketConversationPageController.h"
#include "core/support/AppSettings.h"
#include "core/support/AppVersion.h"
#include "core/support/Clock.h"
#include "core/support/DisplayAwake.h"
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
        // Where wall panels' database files go; empty: the system's temporary folder.
        QString panelDatabaseFolder = {};
        // Null: this desktop's own means of keeping the display awake.
        DisplayAwake* displayAwake = nullptr;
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
    AppLocalizations texts() const { return AppLocalizations(language_); }

    // The parts, for the window and the tests.
    const AppSettings& settings() const { return settings_; }
    const std::function<std::string()>& deviceSerial() const { return deviceSerial_; }
    Clock& clock() const { return clock_; }
    AppStatics& statics() { return statics_; }
    Snackbar& snackbar() { return snackbar_; }
    // Kept on while a song of this computer streams or the microphone sends.
    DisplayAwake& displayAwake() { return displayAwake_; }
    StorageManager& store() { return store_; }
    SecureValues& secrets() { return secrets_; }
    Language& language() { return language_; }
    Auth& auth() { return auth_; }
    MyHttpOverrides& http() { return http_; }
    ApiContext& apiContext() { return apiContext_; }
    ServerGateway& server() const { return server_; }
    ServerSettings& serverSettings() { return serverSettings_; }
    BuildingController& buildingController() { return buildingController_; }
    BoardSessions& boardSessions() { return boardSessions_; }
    const LinkContext& linkContext() const { return linkContext_; }
    BoardMessageRouter& boardMessages() { return boardMessages_; }
    CommunicationManager& communicationManager() { return communicationManager_; }
    CommandRouter& router() const { return router_; }
    FtpTransfers& fileTransfers() { return fileTransfers_; }
    BoardLinkKeeper& boardLink() { return boardLink_; }
    const ItemReplies& itemReplies() const { return itemReplies_; }
    BoardItemPort& itemPort() { return itemPort_; }
    TouchPanelLink& touchPanelLink() { return touchPanelLink_; }
    BoardAnswerWatch& answerWatch() { return answerWatch_; }
    const SessionContext& sessionContext() const { return sessionContext_; }
    AppRoutes& routes() { return routes_; }
    TouchPanelCredentials& panelCredentials() { return panelCredentials_; }
    AuthFlows& authFlows() { return authFlows_; }
    ServiceManager& serviceManager() { return serviceManager_; }
    MainService& mainService() { return mainService_; }
    UsersService& usersService() { return usersService_; }
    ProfileService& profileService() { return profileService_; }
    TouchPanelManager& touchPanelManager() { return touchPanelManager_; }
    SupportAccessCountdown& supportCountdown() { return supportCountdown_; }
    ItemShareController& itemShareController() { return itemShareController_; }
    ServerPushes& serverPushes() { return serverPushes_; }
    TicketConversationPageController& tickets() { return tickets_; }
    ItemRenameService& itemRenames() { return itemRenames_; }
    BuildingEditService& buildingEdits() { return buildingEdits_; }
    TouchPanelAccessService& touchPanelAccess() { return touchPanelAccess_; }
    RemoteListSync& remoteLists() { return remoteLists_; }
    IrDatabase& irDatabase() { return irDatabase_; }
    DisplaySettingsSync& displaySettings() { return displaySettings_; }
    ScenarioActions& scenarioActions() { return scenarioActions_; }
    ProgramActions& programActions() { return programActions_; }
    ScenarioProgramBackups& scenarioBackups() { return scenarioBackups_; }
    AlarmPanelNotices& alarmNotices() { return alarmNotices_; }
    BuildingBoardRequests& boardRequests() { return boardRequests_; }
    BuildingSettingsService& buildingSettings() { return buildingSettings_; }
    DeviceMaintenance& devices() { return devices_; }
    PackageService& packages() { return packages_; }
    BluetoothAccessService& bluetoothAccess() { return bluetoothAccess_; }
    GuestService& guests() { return guests_; }
    UserAccessService& userAccess() { return userAccess_; }

private:
    const AppSettings settings_;
    const std::function<std::string()> deviceSerial_;
    SystemClock systemClock_;
    Clock& clock_;
    // This application's version and the newest one the server announced.
    AppStatics statics_;
    Snackbar snackbar_;
    StorageManager store_;
    // The installation's key, apart from the store, and the store's records sealed under it.
    InstallKeyFile installKey_;
    SecureValues secrets_{installKey_, store_};
    UserKeyCounters userKeyCounters_{store_};
    CommonSessionHistory commonSessions_{store_};
    GcmKeyring packetCiphers_;
    Language language_ = kFallbackLanguage;
    Auth auth_;
    // Requests to the maker's servers, and what each reads and reacts with.
    MyHttpOverrides http_{settings_};
    ApiContext apiContext_{http_, settings_, auth_, store_, snackbar_, nullptr, &language_};
    ApiGateway apiGateway_{apiContext_};
    // Where the core's server requests go: `apiGateway` unless a test fakes the servers.
    ServerGateway& server_;
    // The server settings of this run, which the main service downloads.
    ServerSettings serverSettings_;
    BuildingController buildingController_;
    RegionController regionController_;
    // How each board of the account is reached: the link's state of it.
    BoardSessions boardSessions_;
    const LinkContext linkContext_;
    // The one road of what boards send: the transports hand every message here, and the parts
    // below register the handler of each type.
    BoardMessageRouter boardMessages_;
    // Routes each command to the UDP or the broker transport.
    CommunicationManager communicationManager_;
    // Where records and the board link send: `communicationManager` unless a test records.
    CommandRouter& router_;
    // The running file transfers, whichever transport carries them.
    FtpTransfers fileTransfers_;
    // The boards' logins, keep-alives and watchdog.
    BoardLinkKeeper boardLink_;
    // Item states and item replies to the items.
    ItemReplies itemReplies_;
    // Notices a board that stops answering the user's changes.
    BoardAnswerWatch answerWatch_;
    // How wall panel items reach their panels, and the panels' numbers.
    TouchPanelLink touchPanelLink_;
    // Kept awake while a player streams a song of this computer.
    SystemDisplayAwake systemDisplayAwake_;
    DisplayAwake& displayAwake_;
    // How items send and write files (to the board that carries them now) and reach their
    // panels.
    BoardItemPort itemPort_;
    // What the account's records reach: read an account with it (User::fromJson).
    const SessionContext sessionContext_;
    // The page shown; the window follows it.
    AppRoutes routes_;
    // The server's signing of device certificates, and a wall panel's certificate and token.
    CertificateManager certificates_{apiContext_};
    TouchPanelCredentials panelCredentials_{apiContext_, certificates_, secrets_};
    // Sign-in, synchronisation, saving and signing out of the session.
    AuthFlows authFlows_{{auth_, store_, secrets_, server_, snackbar_, clock_, sessionContext_,
                          fileTransfers_, communicationManager_, buildingController_, routes_,
                          panelCredentials_},
                         settings_.touchPanel};
    // The handlers of board replies that are not item state.
    ServiceManager serviceManager_;
    // Status, server settings (which start the broker link) and the support desk's data; the
    // session's flows start them by signal.
    MainService mainService_{{auth_, store_, secrets_, server_, communicationManager_,
                              serverSettings_, authFlows_, routes_, statics_, &fileTransfers_,
                              &certificates_}};
    // A building's users, kept in step with the server.
    UsersService usersService_{{auth_, server_, snackbar_, authFlows_}};
    // The account's own name, e-mail address and wallet balance on the server.
    ProfileService profileService_{{auth_, server_, authFlows_}};
    // Wall panels: their beat, find and registration messages.
    TouchPanelManager touchPanelManager_{
        {auth_, store_, clock_, communicationManager_, boardSessions_, boardMessages_}};
    // The end of support staff's access, minute by minute, and the forced-update check.
    SupportAccessCountdown supportCountdown_{{auth_, clock_, authFlows_, routes_}};
    UpdateCheck updateCheck_{server_, clock_, statics_,
                             [this](const std::string& route) { routes_.replaceAll(route); }};
    // Item sharing between buildings: this device's offers and the receiving wizard.
    ItemShareController itemShareController_{
        {server_, communicationManager_, authFlows_, snackbar_, clock_}};
    // What the server pushes through the broker.
    ServerPushes serverPushes_{{auth_, authFlows_, routes_, itemShareController_, snackbar_, clock_,
                                settings_.mutedNotificationMobiles},
                               communicationManager_.mqttServer()};
    // The support conversation of the building last opened, kept while its page is closed.
    TicketConversationPageController tickets_{
        {auth_, server_, clock_, snackbar_, serverPushes_, mainService_, language_}};
    // Item and item group names kept in step with the server.
    ItemRenameService itemRenames_{{auth_, server_, authFlows_}};
    // A building's floors, regions and items as its administrator edits them on the server.
    BuildingEditService buildingEdits_{{auth_, server_, authFlows_}};
    // What a building's administrator sets of a wall panel, saved on the server.
    TouchPanelAccessService touchPanelAccess_{{auth_, server_, authFlows_}};
    // Each building's remote list and display settings, in step with the store and the server.
    RemoteListSync remoteLists_{{store_, server_, clock_, snackbar_, auth_}};
    IrDatabase irDatabase_{{server_, auth_}};
    DisplaySettingsSync displaySettings_{{store_, server_, clock_}};
    // A building's scenes on its main board, and its scene mode.
    ScenarioActions scenarioActions_{
        {auth_, router_, fileTransfers_, snackbar_, routes_, language_, clock_}};
    // A building's programs on its main board.
    ProgramActions programActions_{{router_, fileTransfers_, clock_, snackbar_, language_}};
    // Its scenes' and programs' backups read from and written to its main board.
    ScenarioProgramBackups scenarioBackups_{
        {scenarioActions_, programActions_, fileTransfers_, clock_}};
    // The alarm panels' news in the snackbar.
    AlarmPanelNotices alarmNotices_{auth_, snackbar_};
    // What the building screens ask of a building's boards.
    BuildingBoardRequests boardRequests_{{router_, boardLink_, clock_}};
    // A building's name, support access, restart and board clock, as its settings change them.
    BuildingSettingsService buildingSettings_{{server_, router_, boardLink_,
                                               serviceManager_.authenticationManagement, clock_,
                                               authFlows_, serviceManager_.espManager}};
    // A building's guests, their codes and sessions.
    GuestService guests_{{server_, serverPushes_, settings_.webApplication}};
    // A building's users: their rights and regions, and their removal.
    UserAccessService userAccess_{{server_, usersService_, authFlows_, routes_}};
    // The building's boards' upkeep and the local search for boards.
    DeviceMaintenance devices_{
        {router_, boardSessions_, boardLink_, serviceManager_.authenticationManagement, auth_}};
    // The device staff's packages: reservations on the server, default databases to boards.
    PackageService packages_{{auth_, server_, boardLink_, boardSessions_,
                              serviceManager_.authenticationManagement, clock_}};
    // The players' requests for a user's Bluetooth access, one shown at a time.
    BluetoothAccessService bluetoothAccess_{{router_, clock_, boardMessages_}};
};

} // namespace halvoro
