/*
 * Wires the application's long-lived parts to one another and starts them in stages. The
 * constructor chooses, part by part, between what the caller supplied and the built-in default,
 * then connects signals between parts that could not be handed to each other. start() opens the
 * store first, since the language and the panel registration come from it, and only then begins
 * receiving and watching the board link. startTimers() is separate, so that the periodic checks
 * can wait for a window.
 */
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
    // Qt gives an empty id when the system has none, so the serial can be an empty string.
    return QSysInfo::machineUniqueId().toStdString();
}

} // namespace

// Members are initialised in the header's declaration order, whatever the order written here, so
// an initialiser may bind a reference to a later member but must not use it yet. settings_ comes
// first because many others read it. With no server edge, server_ refers to apiGateway_; with one,
// apiGateway_ is still built but server_ bypasses it. Edges given as pointers are not owned and
// must outlive the application.
Application::Application(Edges edges)
    : settings_(std::move(edges.settings)),
      deviceSerial_(edges.deviceSerial ? std::move(edges.deviceSerial) : machineSerial),
      clock_(edges.clock ? *edges.clock : systemClock_),
      installKey_(edges.installKeyFolder.isEmpty() ? InstallKeyFile::defaultFolder()
                                                   : edges.installKeyFolder),
      server_(edges.server ? *edges.server : apiGateway_), buildingController_(auth_, clock_),
      linkContext_{auth_,           boardSessions_, settings_, clock_, userKeyCounters_,
                   commonSessions_, packetCiphers_},
      boardMessages_(boardSessions_, clock_),
      communicationManager_(
          boardSessions_,
          std::make_unique<LocalUDP>(
              edges.localUdp.value_or(LocalUdpConfig::fromSettings(settings_)), linkContext_,
              boardMessages_),
          std::make_unique<MQTTServer>(linkContext_, serverSettings_, boardMessages_)),
      router_(edges.router ? *edges.router : communicationManager_),
      fileTransfers_(auth_, clock_, router_, boardMessages_, settings_.boardKeySuffix),
      boardLink_({auth_, boardSessions_, router_, clock_, boardMessages_, fileTransfers_,
                  communicationManager_.mqttServer()}),
      itemReplies_(boardMessages_, boardSessions_),
      answerWatch_(boardMessages_, boardSessions_, clock_),
      touchPanelLink_(communicationManager_, QHostAddress(settings_.broadcastAddress),
                      edges.panelDatabaseFolder),
      displayAwake_(edges.displayAwake ? *edges.displayAwake : systemDisplayAwake_),
      itemPort_(boardSessions_, router_, fileTransfers_, answerWatch_, touchPanelLink_,
                displayAwake_),
      sessionContext_{&auth_, &router_, &itemPort_, &clock_},
      serviceManager_({{auth_, boardLink_, boardMessages_, fileTransfers_, authFlows_, server_,
                        routes_, settings_, serverSettings_},
                       clock_,
                       router_}) {
    // mainService_ is declared after serviceManager_, so it is reached through this when the
    // signal fires instead of being passed in at construction.
    QObject::connect(&serviceManager_.authenticationManagement,
                     &AuthenticationManagement::certificateNeeded,
                     &serviceManager_.authenticationManagement,
                     [this](KnxDevice& board) { mainService_.prepareDeviceCert(board); });
    // Connected before start() calls initReceiver(), so that a failure raised there reaches the
    // snackbar. Without a UDP transport neither notice is connected.
    if (LocalUDP* udp = communicationManager_.localUDP()) {
        QObject::connect(udp, &LocalUDP::listeningFailed, &snackbar_, [this] {
            snackbar_.displaySnackbar(kNetworkStartFailedTitle, kNetworkStartFailedMessage);
        });
        QObject::connect(udp, &LocalUDP::secretWithheld, &snackbar_, [this] {
            snackbar_.displaySnackbar({}, std::string(texts().wifiPassPhraseWithheld()));
        });
    }
    // texts() runs when the signal fires, so the message uses the language of that moment, not the
    // fallback language_ still holds during construction.
    QObject::connect(&answerWatch_, &BoardAnswerWatch::stoppedAnswering, &snackbar_, [this] {
        snackbar_.displaySnackbar({}, std::string(texts().boardNotAnswering()));
    });
    QObject::connect(&answerWatch_, &BoardAnswerWatch::withheld, &snackbar_, [this] {
        snackbar_.displaySnackbar({}, std::string(texts().changeNotSent()));
    });
    // mainService_ is built with authFlows_, so authFlows_ cannot take it in return; signals carry
    // the session's stages back to it.
    QObject::connect(&authFlows_, &AuthFlows::sessionRestored, &authFlows_,
                     [this] { mainService_.getStatus(); });
    QObject::connect(&authFlows_, &AuthFlows::settingsDue, &authFlows_,
                     [this] { mainService_.loadServerSettings(); });
    QObject::connect(&authFlows_, &AuthFlows::sessionStarted, &authFlows_,
                     [this] { mainService_.checkIfAppUpdated(); });
    QObject::connect(&authFlows_, &AuthFlows::firstPageOpening, &authFlows_,
                     [this] { mainService_.getCrmInfo(); });
    QObject::connect(&authFlows_, &AuthFlows::panelStarting, &authFlows_,
                     [this] { touchPanelManager_.touchPanelPingStart(); });
    // apiContext_ was built with null here, because panelCredentials_ is itself constructed from
    // apiContext_. The circle is closed once both exist.
    apiContext_.panelCredentials = &panelCredentials_;
}

Application::~Application() {
    // Members go in reverse order of declaration, after this body. Left to that, auth_ would
    // outlive router_ and itemPort_, which sessionContext_ points to.
    auth_.dropAccount();
}

void Application::start(const QString& storeFolder) {
    store_.init(storeFolder);
    // Assigned in place, because apiContext_ keeps a pointer to language_ and so sees the stored
    // choice.
    language_ = getDefaultLocale(store_);
    auth_.registration.read(secrets_, deviceSerial_);
    communicationManager_.initReceiver();
    boardLink_.timerDisconnectStart();
}

void Application::startTimers() {
    updateCheck_.start();
    supportCountdown_.start();
}

} // namespace halvoro
