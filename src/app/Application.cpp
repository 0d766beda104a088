#include "app/Application.h"

#include "core/link/LocalUDP.h"
#include "core/link/MQTTServer.h"
#include "core/model/store/DefaultLocale.h"

#include <QSysInfo>

namespace halvoro {

namespace {

// What the user reads when the boards' port cannot be taken.
constexpr char kNetworkStartFailedTitle[] = "خطا در راه اندازی شبکه";
constexpr char kNetworkStartFailedMessage[] =
    "ممکن است پورت نرم افزار، توسط نرم افزار دیگری اشغال شده باشد";

// The system's own id of this installation of the operating system.
std::string machineSerial() {
    return QSysInfo::machineUniqueId().toStdString();
}

} // namespace

Application::Application(Edges edges)
    : settings(std::move(edges.settings)),
      deviceSerial(edges.deviceSerial ? std::move(edges.deviceSerial) : machineSerial),
      clock(edges.clock ? *edges.clock : systemClock_),
      installKey(edges.installKeyFolder.isEmpty() ? InstallKeyFile::defaultFolder()
                                                  : edges.installKeyFolder),
      server(edges.server ? *edges.server : apiGateway),
      buildingController(auth, clock), linkContext{auth,  boardSessions,   settings,
                                                   clock, userKeyCounters, packetCiphers},
      boardMessages(boardSessions, clock),
      communicationManager(
          boardSessions,
          std::make_unique<LocalUDP>(
              edges.localUdp.value_or(LocalUdpConfig::fromSettings(settings)), linkContext,
              boardMessages),
          std::make_unique<MQTTServer>(linkContext, serverSettings, boardMessages)),
      router(edges.router ? *edges.router : communicationManager),
      fileTransfers(auth, clock, router, boardMessages, settings.boardKeySuffix),
      boardLink({auth, boardSessions, router, clock, boardMessages, fileTransfers,
                 communicationManager.mqttServer()}),
      itemReplies(boardMessages), bluetoothGate(clock, boardMessages),
      itemPort(boardSessions, router, fileTransfers), sessionContext{&auth, &router, &itemPort,
                                                                     &clock},
      serviceManager({{auth, boardLink, boardMessages, fileTransfers, authFlows, server, routes,
                       settings, serverSettings},
                      clock,
                      router}) {
    QObject::connect(&serviceManager.authenticationManagement,
                     &AuthenticationManagement::certificateNeeded,
                     &serviceManager.authenticationManagement,
                     [this](KnxDevice& board) { mainService.prepareDeviceCert(board); });
    if (LocalUDP* udp = communicationManager.localUDP())
        QObject::connect(udp, &LocalUDP::listeningFailed, &snackbar, [this] {
            snackbar.displaySnackbar(kNetworkStartFailedTitle, kNetworkStartFailedMessage);
        });
    QObject::connect(&authFlows, &AuthFlows::sessionRestored, &authFlows,
                     [this] { mainService.getStatus(); });
    QObject::connect(&authFlows, &AuthFlows::settingsDue, &authFlows,
                     [this] { mainService.loadServerSettings(); });
    QObject::connect(&authFlows, &AuthFlows::sessionStarted, &authFlows,
                     [this] { mainService.checkIfAppUpdated(); });
    QObject::connect(&authFlows, &AuthFlows::firstPageOpening, &authFlows,
                     [this] { mainService.getCrmInfo(); });
    QObject::connect(&authFlows, &AuthFlows::panelStarting, &authFlows,
                     [this] { touchPanelManager.touchPanelPingStart(); });
    apiContext.panelCredentials = &panelCredentials;
}

Application::~Application() {
    auth.dropAccount();
}

void Application::start(const QString& storeFolder) {
    store.init(storeFolder);
    language = getDefaultLocale(store);
    auth.registration.read(secrets, deviceSerial);
    communicationManager.initReceiver();
    boardLink.timerDisconnectStart();
}

void Application::startTimers() {
    updateCheck.start();
    supportCountdown.start();
}

} // namespace halvoro
