/*
 * Steps through the signed-in user's boards at a fixed interval and lowers links that have gone
 * silent. Each round is a single shot that plans the next, and the token `run_` decides whether
 * the chain goes on. A dependent board without IP copies its main board's links; the others count
 * silent ticks on both paths.
 */
#include "core/link/KnxDeviceWatchdog.h"

#include "core/link/KnxDeviceLink.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Version.h"
#include "core/model/session/Auth.h"
#include "core/protocol/mqtt/COMM_MQTT_EXTEND_CONNECTION.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"

namespace halvoro {
namespace {

// Silence counters stop here.
constexpr int silentTicksCap = 21;
constexpr int localSilentTicksLimit = 4;
constexpr int extendConnectionAtTick = 8;
constexpr int serverSilentTicksLimit = 12;

} // namespace

KnxDeviceWatchdog::KnxDeviceWatchdog(const Auth& auth, KnxDeviceLink& link)
    : auth_(auth), link_(link) {}

KnxDeviceWatchdog::~KnxDeviceWatchdog() = default;

void KnxDeviceWatchdog::timerDisconnectStart() {
    // Replacing the token expires the weak pointers of shots already planned, so a restart does
    // not leave two chains running.
    run_ = std::make_shared<int>(0);
    schedule();
}

void KnxDeviceWatchdog::timerDisconnectStop() {
    run_.reset();
}

void KnxDeviceWatchdog::schedule() {
    std::weak_ptr<int> run = run_;
    link_.clock().singleShot(periodMs, [this, run] {
        // Checked before `this` is touched, as the watchdog may be stopped or destroyed while the
        // shot is pending.
        if (run.expired()) return;
        // A copy: a step may lead to a new account record.
        const std::shared_ptr<User> user = auth_.user;
        if (user)
            for (const auto& board : user->devices())
                if (board) timerDisconnectTick(*board);
        // Checked again because a tick may have stopped or restarted the watchdog; planning here
        // after a restart would add a second chain.
        if (!run.expired()) schedule();
    });
}

bool KnxDeviceWatchdog::mirrorMainBoard(KnxDevice& board) {
    const Building* building = board.building;
    // No main board to follow, or this is the main board: false sends it on to the normal silence
    // count.
    if (!building || building->deviceId == 0 || building->deviceId == board.id) return false;
    const Version* version = board.getVersion();
    // With no version it is unknown whether the board speaks IP, so the tick ends with links and
    // counters untouched.
    if (!version) return true;
    if (version->speaksIp()) return false;
    const KnxDevice* main = board.mainBoard();
    if (!main) return true;
    // The local link needs the main board's link and a known address of its own. The flag is
    // written directly, so changeConnectionMode has to be called by hand.
    board.networkConnected = main->networkConnected && !board.ip.isNull();
    if (board.networkConnected) board.localSilentTicks = 0;
    board.changeConnectionMode();
    board.setServerConnected(main->serverConnected);
    return true;
}

void KnxDeviceWatchdog::timerDisconnectTick(KnxDevice& board) {
    try {
        if (mirrorMainBoard(board)) return;
        // The cap of 21 lies above the limits of 4 and 12, so a capped counter still counts as
        // silent.
        if (board.localSilentTicks < silentTicksCap) ++board.localSilentTicks;
        if (board.serverSilentTicks < silentTicksCap) ++board.serverSilentTicks;
        // The test is "greater than", so the local link falls on the fifth silent tick, not the
        // fourth.
        if (board.localSilentTicks > localSilentTicksLimit && board.networkConnected) {
            board.networkConnected = false;
            board.changeConnectionMode();
        }
        // A broadcast address does not identify a single board, so the local link is lowered
        // without waiting for silence.
        if (board.ip == QHostAddress(QHostAddress::Broadcast) && board.networkConnected) {
            board.networkConnected = false;
            board.changeConnectionMode();
        }
        const bool dependent = board.deviceMode == DeviceMode::Dependent;
        // Equality makes this a single request per stretch of silence, at tick 8, which leaves the
        // broker path time to answer before it is lowered at tick 13.
        if (board.serverSilentTicks == extendConnectionAtTick && !dependent &&
            !board.networkConnected)
            link_.sendToSelf(board, COMM_MQTT_EXTEND_CONNECTION(), ConnectionMode::Internet);
        if (board.serverSilentTicks > serverSilentTicksLimit && !dependent)
            board.setServerConnected(false);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("watchdog tick of board %1 failed: %2")
                         .arg(board.id)
                         .arg(QString::fromUtf8(error.what())));
    }
}

} // namespace halvoro
