#include "core/link/CommunicationManager.h"
#include "core/link/KnxDevice.h"
#include "core/link/KnxDeviceController.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Version.h"
#include "core/protocol/mqtt/COMM_MQTT_EXTEND_CONNECTION.h"
#include "core/protocol/mqtt/COMM_MQTT_LOGIN.h"
#include "core/protocol/system/COMM_SYS_LOGIN.h"
#include "core/services/Auth.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <stdexcept>

namespace halvoro {
namespace {

constexpr int watchdogPeriodMs = 5000;
// Silence counters stop here.
constexpr int silentTicksCap = 21;
constexpr int localSilentTicksLimit = 4;
constexpr int extendConnectionAtTick = 8;
constexpr int serverSilentTicksLimit = 12;
constexpr std::int64_t localLoginSpacingS = 4;
constexpr std::int64_t mqttLoginSpacingS = 3;
constexpr std::int64_t boardLoginAfterMqttLoginMs = 100;
// A board never logged in to counts as logged in to this long ago.
constexpr std::int64_t firstLoginAgeMs = 4000;

std::int64_t wholeSecondsSince(std::int64_t thenMs, std::int64_t nowMs) {
    return (nowMs - thenMs) / 1000;
}

void logFailure(const char* what, const KnxDevice& board, const std::exception& error) {
    AppLogger::d(QStringLiteral("%1 of board %2 failed: %3")
                     .arg(QLatin1String(what))
                     .arg(board.id)
                     .arg(QString::fromUtf8(error.what())));
}

} // namespace

KnxDevice* KnxDevice::mainBoard() const {
    return building ? building->getDevice() : nullptr;
}

bool KnxDevice::leadsItsBuilding() const {
    return building && (building->deviceId == 0 || building->deviceId == id);
}

void KnxDevice::runLater(std::int64_t delayMs, std::function<void(KnxDevice&)> task) {
    std::weak_ptr<int> alive = lifetime_;
    clock().singleShot(delayMs, [this, alive, task = std::move(task)] {
        if (alive.expired()) return;
        try {
            task(*this);
        } catch (const std::exception& error) {
            logFailure("delayed work", *this, error);
        }
    });
}

void KnxDevice::sendToSelf(const Command& command, std::optional<ConnectionMode> forcedTo) {
    try {
        if (CommunicationManager* manager = communicationManager())
            manager->send(command, this, forcedTo);
    } catch (const std::exception& error) {
        logFailure("sending", *this, error);
    }
}

void KnxDevice::changeConnectionMode() {
    if (userBlocked)
        connectionMode = ConnectionMode::Blocked;
    else if (networkConnected)
        connectionMode = ConnectionMode::Local;
    else if (serverConnected)
        connectionMode = ConnectionMode::Internet;
    else
        connectionMode = ConnectionMode::NotConnected;
    knxDeviceController().notify();
}

void KnxDevice::setNetworkConnected(bool value) {
    networkConnected = value;
    if (value) localSilentTicks = 0;
    changeConnectionMode();
}

void KnxDevice::setServerConnected(bool value) {
    serverConnected = value;
    if (value) serverSilentTicks = 0;
    changeConnectionMode();
}

void KnxDevice::setUserBlocked(bool value) {
    userBlocked = value;
    changeConnectionMode();
}

void KnxDevice::sendLogin(bool fromMqtt) {
    try {
        const std::int64_t now = clock().nowMs();
        if (!lastLoginAtMs) lastLoginAtMs = now - firstLoginAgeMs;
        const bool connectedOnPath = fromMqtt && (networkConnected || serverConnected);
        if (!fromMqtt && wholeSecondsSince(*lastLoginAtMs, now) < localLoginSpacingS) return;
        if (!building) throw std::logic_error("no building");
        const bool due = leadsItsBuilding() ? !connectedOnPath : !networkConnected;
        if (due) {
            const auto& user = auth().user;
            if (!user) throw std::logic_error("nobody is signed in");
            const COMM_SYS_LOGIN login(building->usersVersion, uid, detectUserId(),
                                       building->isAdmin, user->mobile, building->id);
            sendToSelf(login, fromMqtt ? ConnectionMode::Internet : ConnectionMode::Local);
        }
        lastLoginAtMs = now;
    } catch (const std::exception& error) {
        logFailure("login", *this, error);
    }
}

void KnxDevice::sendMQTTLogin(bool ignoreTime) {
    runLater(boardLoginAfterMqttLoginMs, [](KnxDevice& board) { board.sendLogin(true); });
    try {
        const std::int64_t now = clock().nowMs();
        if (!lastMqttLoginAtMs) lastMqttLoginAtMs = now - firstLoginAgeMs;
        if (!ignoreTime && wholeSecondsSince(*lastMqttLoginAtMs, now) < mqttLoginSpacingS) return;
        lastMqttLoginAtMs = now;
        if (!leadsItsBuilding()) return;
        const COMM_MQTT_LOGIN login(dv, detectUserId(), building->usersVersion);
        sendToSelf(login, ConnectionMode::Internet);
    } catch (const std::exception& error) {
        logFailure("broker login", *this, error);
    }
}

void KnxDevice::timerDisconnectStart() {
    // Without an application object there is no event loop to run the watchdog on.
    if (!QCoreApplication::instance()) return;
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        timer_->setInterval(watchdogPeriodMs);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] { timerDisconnectTick(); });
    }
    timer_->start();
}

void KnxDevice::timerDisconnectStop() {
    if (timer_) timer_->stop();
}

bool KnxDevice::mirrorMainBoard() {
    if (!building || building->deviceId == 0 || building->deviceId == id) return false;
    const Version* version = getVersion();
    if (!version) return true;
    if (version->speaksIp()) return false;
    const KnxDevice* main = mainBoard();
    if (!main) return true;
    networkConnected = main->networkConnected && !ip.isNull();
    if (networkConnected) localSilentTicks = 0;
    changeConnectionMode();
    setServerConnected(main->serverConnected);
    return true;
}

void KnxDevice::timerDisconnectTick() {
    try {
        if (mirrorMainBoard()) return;
        if (localSilentTicks < silentTicksCap) ++localSilentTicks;
        if (serverSilentTicks < silentTicksCap) ++serverSilentTicks;
        if (localSilentTicks > localSilentTicksLimit && networkConnected) {
            networkConnected = false;
            changeConnectionMode();
        }
        if (ip == QHostAddress(QHostAddress::Broadcast) && networkConnected) {
            networkConnected = false;
            changeConnectionMode();
        }
        const bool dependent = deviceMode == DeviceMode::Dependent;
        if (serverSilentTicks == extendConnectionAtTick && !dependent && !networkConnected)
            sendToSelf(COMM_MQTT_EXTEND_CONNECTION(), ConnectionMode::Internet);
        if (serverSilentTicks > serverSilentTicksLimit && !dependent) setServerConnected(false);
    } catch (const std::exception& error) {
        logFailure("watchdog tick", *this, error);
    }
}

std::int64_t KnxDevice::configTick() {
    const std::int64_t now = clock().nowMs();
    if (boardTickAt != 0) return boardTick == 0 ? 0 : now + boardTick - boardTickAt;
    boardTick = now;
    return boardTick;
}

void KnxDevice::markNewEncryptionLoginRequired() {
    sessionId.reset();
    sessionInfo.clear();
    sessionKey.clear();
    sessionCounter = 0;
    newEncryptionLoginRequired = true;
    networkConnected = false;
    changeConnectionMode();
    serverConnected = false;
    changeConnectionMode();
    loginAccepted = false;
}

bool KnxDevice::consumeNewEncryptionLoginRequired() {
    const bool required = newEncryptionLoginRequired;
    newEncryptionLoginRequired = false;
    return required;
}

} // namespace halvoro
