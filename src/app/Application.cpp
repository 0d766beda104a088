#include "app/Application.h"

#include "core/link/LocalUDP.h"
#include "core/link/MQTTServer.h"
#include "core/model/store/DefaultLocale.h"

#include <QSysInfo>

namespace halvoro {

namespace {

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
      buildingController(auth, clock), linkContext{auth,     settings,        clock,
                                                   snackbar, userKeyCounters, packetCiphers},
      bluetoothGate(clock), communicationManager(nullptr, nullptr),
      router(edges.router ? *edges.router : communicationManager),
      fileTransfers(auth, clock, router), boardLink(router, auth, clock),
      serviceManager(auth, boardLink, clock, fileTransfers,
                     {authFlows, mainService, server, routes, settings}),
      messageHandlers(serviceManager, bluetoothGate, fileTransfers),
      watchdog(auth, boardLink), sessionContext{&auth,        &router,   &boardStatus,
                                                &pushedSongs, &store,    &server,
                                                &clock,       &snackbar, &fileUploads} {
    communicationManager.setLocalTransport(
        std::make_unique<LocalUDP>(edges.localUdp.value_or(LocalUdpConfig::fromSettings(settings)),
                                   linkContext, messageHandlers, fileTransfers));
    communicationManager.setMqttTransport(std::make_unique<MQTTServer>(
        linkContext, messageHandlers, brokerFlows, boardLink, fileTransfers));
    messageHandlers.setTouchPanelReceiver(&touchPanelManager);
    serviceManager.scenarioManagement.setSessionSave([this] { authFlows.save(); });
    serviceManager.authenticationManagement.prepareDeviceCert = [this](KnxDevice& board) {
        mainService.prepareDeviceCert(board);
    };
    authFlows.hooks = {
        [this] { mainService.getStatus(); }, [this] { mainService.loadServerSettings(); },
        [this] { mainService.checkIfAppUpdated(); }, [this] { mainService.getCrmInfo(); },
        [this] { touchPanelManager.touchPanelPingStart(); }};
    apiContext.panelCredentials = &panelCredentials;
    authFlows.installedAsPanel = settings.touchPanel;
}

Application::~Application() {
    auth.dropAccount();
}

void Application::start(const QString& storeFolder) {
    store.init(storeFolder);
    language = getDefaultLocale(store);
    auth.registration.read(secrets, deviceSerial);
    communicationManager.initReceiver();
    watchdog.timerDisconnectStart();
}

void Application::startTimers() {
    updateCheck.start();
    supportCountdown.start();
}

} // namespace halvoro
