/*
 * Sends logins and other commands to a board and runs delayed work for it, logging failures
 * instead of passing them on. Two timestamps on the board space the logins out: one for the board
 * login, one for the broker login. sendMQTTLogin leads to sendLogin a moment later through
 * runLater, and refreshAction uses both to bring up the main board's links.
 */
#include "core/link/KnxDeviceLink.h"

#include "core/model/User.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/protocol/bridge/COMM_BR_GET_ALL_ITEM_STATES.h"
#include "core/protocol/mqtt/COMM_MQTT_LOGIN.h"
#include "core/protocol/system/COMM_SYS_LOGIN.h"
#include "core/protocol/system/COMM_SYS_NET_DEVICES.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"

#include <stdexcept>

namespace halvoro {
namespace {

constexpr std::int64_t localLoginSpacingS = 4;
constexpr std::int64_t mqttLoginSpacingS = 3;
constexpr std::int64_t boardLoginAfterMqttLoginMs = 100;
// A board never logged in to counts as logged in to this long ago.
constexpr std::int64_t firstLoginAgeMs = 4000;

std::int64_t wholeSecondsSince(std::int64_t thenMs, std::int64_t nowMs) {
    // Rounds down, so 3999 ms counts as 3 s and is still refused by the 4 s spacing, while 4000 ms
    // passes.
    return (nowMs - thenMs) / 1000;
}

void logFailure(const char* what, const KnxDevice& board, const std::exception& error) {
    AppLogger::d(QStringLiteral("%1 of board %2 failed: %3")
                     .arg(QLatin1String(what))
                     .arg(board.id)
                     .arg(QString::fromUtf8(error.what())));
}

} // namespace

void KnxDeviceLink::runLater(KnxDevice& board, std::int64_t delayMs,
                             std::function<void(KnxDevice&)> task) {
    std::weak_ptr<const int> alive = board.lifetime();
    clock_.singleShot(delayMs, [&board, alive, task = std::move(task)] {
        // Must come before any use of `board`: the task holds a plain reference, which dangles
        // once the board is destroyed. The weak pointer expires with the board and shows that.
        if (alive.expired()) return;
        try {
            task(board);
        } catch (const std::exception& error) {
            logFailure("delayed work", board, error);
        }
    });
}

void KnxDeviceLink::sendToSelf(KnxDevice& board, const Command& command,
                               std::optional<ConnectionMode> forcedTo) {
    try {
        router_.send(command, &board, forcedTo);
    } catch (const std::exception& error) {
        logFailure("sending", board, error);
    }
}

void KnxDeviceLink::sendLogin(KnxDevice& board, bool fromMqtt) {
    try {
        const std::int64_t now = clock_.nowMs();
        // Backdating by 4000 ms gives exactly 4 whole seconds, which is not below the spacing, so
        // a first login goes out at once.
        if (!board.lastLoginAtMs) board.lastLoginAtMs = now - firstLoginAgeMs;
        const bool connectedOnPath = fromMqtt && (board.networkConnected || board.serverConnected);
        // Only local logins are spaced here; a broker login passes however recent the last one
        // was, which is why resendLogin has its own check.
        if (!fromMqtt && wholeSecondsSince(*board.lastLoginAtMs, now) < localLoginSpacingS) return;
        const Building* building = board.building;
        if (!building) throw std::logic_error("no building");
        // A leading board is always sent a local login, but a broker login only while both paths
        // are down. Any other board is sent one on either path unless its local link is up.
        const bool due = board.leadsItsBuilding() ? !connectedOnPath : !board.networkConnected;
        if (due) {
            const auto& user = auth_.user;
            if (!user) throw std::logic_error("nobody is signed in");
            const COMM_SYS_LOGIN login(building->usersVersion, board.uid, auth_.deviceUserId(),
                                       building->isAdmin, user->mobile, building->id);
            sendToSelf(board, login, fromMqtt ? ConnectionMode::Internet : ConnectionMode::Local);
        }
        // Also set when no login was due or the sending failed, since sendToSelf swallows that. A
        // missing building or user throws earlier and leaves the time alone, so the next try is
        // not held back by it.
        board.lastLoginAtMs = now;
    } catch (const std::exception& error) {
        logFailure("login", board, error);
    }
}

void KnxDeviceLink::resendLogin(KnxDevice& board, bool fromMqtt) {
    if (board.lastLoginAtMs &&
        wholeSecondsSince(*board.lastLoginAtMs, clock_.nowMs()) < localLoginSpacingS) {
        AppLogger::d(QStringLiteral("board %1 refused a login; not asked again so soon")
                         .arg(QString::fromStdString(board.uid)));
        return;
    }
    sendLogin(board, fromMqtt);
}

void KnxDeviceLink::sendMQTTLogin(KnxDevice& board, bool ignoreTime) {
    // Planned before the spacing check, so the board login follows even when the broker login
    // below is skipped; sendLogin then decides by the link state at that moment.
    runLater(board, boardLoginAfterMqttLoginMs, [this](KnxDevice& self) { sendLogin(self, true); });
    try {
        const std::int64_t now = clock_.nowMs();
        if (!board.lastMqttLoginAtMs) board.lastMqttLoginAtMs = now - firstLoginAgeMs;
        if (!ignoreTime && wholeSecondsSince(*board.lastMqttLoginAtMs, now) < mqttLoginSpacingS)
            return;
        board.lastMqttLoginAtMs = now;
        // Only a leading board opens the broker session; for others just the delayed board login
        // remains.
        if (!board.leadsItsBuilding()) return;
        const COMM_MQTT_LOGIN login(board.dv, auth_.deviceUserId(), board.building->usersVersion);
        sendToSelf(board, login, ConnectionMode::Internet);
    } catch (const std::exception& error) {
        logFailure("broker login", board, error);
    }
}

void KnxDeviceLink::refreshAction(Building& building) {
    KnxDevice* main = building.getDevice();
    if (!main) return;
    // The state request leaves the path to the router, while the network device request is forced
    // onto the local one.
    sendToSelf(*main, COMM_BR_GET_ALL_ITEM_STATES());
    sendToSelf(*main, COMM_SYS_NET_DEVICES(), ConnectionMode::Local);
    // Each login reads the mode afresh: the first may already have changed it.
    if (main->connectionMode != ConnectionMode::Local) sendLogin(*main);
    if (main->connectionMode != ConnectionMode::Internet) sendMQTTLogin(*main);
}

} // namespace halvoro
