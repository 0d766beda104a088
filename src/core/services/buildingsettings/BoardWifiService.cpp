/*
 * Sends Wi-Fi requests to a building's boards and folds their replies into the state a screen
 * shows. A request first checks the caller's rights, then goes to the router once per link without
 * waiting for an answer. Replies come back later as EspManager signals to the one registered
 * handler, and takeWifiReply merges those of the watched board. The value a request returns
 * therefore tells whether it passed the checks, not whether a board obeyed.
 */
#include "core/services/buildingsettings/BoardWifiService.h"

#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/protocol/system/COMM_SYS_WIFI_CONNECT.h"
#include "core/protocol/system/COMM_SYS_WIFI_DISCONNECT.h"
#include "core/protocol/system/COMM_SYS_WIFI_INFO.h"
#include "core/services/EspManager.h"

#include <QString>

namespace halvoro {

bool takeWifiReply(BoardWifiState& state, const COMM_SYS_WIFI_INFO& reply, const KnxDevice& from,
                   std::int64_t watchedId) {
    if (from.id != watchedId) return false;
    // One scan may span several replies: a first one without `append` holding 5 networks, then one
    // with it holding 3, leave 8 in the list beside the connection details of the first.
    if (!reply.append) {
        state.networks.clear();
        state.connectedSsid = reply.ssid;
        state.defaultSsid = reply.ssid;
        state.connected = reply.connected;
        state.mac = reply.mac;
        state.defaultPassword = reply.pass;
    }
    // Null entries are skipped; the others are copied, so the state does not depend on the reply
    // living on.
    for (const auto& network : reply.list)
        if (network) state.networks.push_back(*network);
    return true;
}

// Counting code points makes one emoji one character: seven emoji are 14 UTF-16 units but only 7
// characters, so they are refused.
bool canContinue(const ManualWifiEntry& entry) {
    if (entry.useMainSettings) return true;
    if (entry.ssid.empty()) return false;
    const bool needsPassword = entry.security != WifiSecurity::WIFI_AUTH_AUTO &&
                               entry.security != WifiSecurity::WIFI_AUTH_OPEN;
    // Characters, not bytes: a pass phrase may be written in any script.
    return !needsPassword || QString::fromStdString(entry.password).toUcs4().size() >= 8;
}

BoardWifiService::BoardWifiService(Parts parts) : parts_(parts) {}

void BoardWifiService::sendBothWays(CommandRouter& router, const Command& command,
                                    KnxDevice& board) {
    router.send(command, &board, ConnectionMode::Local);
    router.send(command, &board, ConnectionMode::Internet);
}

bool BoardWifiService::askState(const Building& building) const {
    // A null board stands for both refusals here, no administrator and no main board.
    KnxDevice* board = building.isAdmin ? building.getDevice() : nullptr;
    if (!board) return false;
    sendBothWays(parts_.router, COMM_SYS_WIFI_INFO(), *board);
    return true;
}

bool BoardWifiService::disconnect(const Building& building) const {
    KnxDevice* board = building.isAdmin ? building.getDevice() : nullptr;
    if (!board) return false;
    sendBothWays(parts_.router, COMM_SYS_WIFI_DISCONNECT(board->uid), *board);
    return true;
}

bool BoardWifiService::askBoardState(KnxDevice& board) const {
    if (!board.building || !board.building->isAdmin) return false;
    sendBothWays(parts_.router, COMM_SYS_WIFI_INFO(), board);
    return true;
}

bool BoardWifiService::disconnectBoard(KnxDevice& board, KnxDevice* mainBoard) const {
    if (!board.building || !board.building->isAdmin) return false;
    // The command names `board` by its uid, so the main board gets the same command and can tell
    // which board is meant.
    const COMM_SYS_WIFI_DISCONNECT command(board.uid);
    sendBothWays(parts_.router, command, board);
    if (mainBoard) sendBothWays(parts_.router, command, *mainBoard);
    return true;
}

bool BoardWifiService::connectBoard(KnxDevice& board, const ManualWifiEntry& entry,
                                    KnxDevice* mainBoard) const {
    Building* building = board.building;
    // A board of no building is one the local search found and let the user set up
    // (`DeviceMaintenance::boardToSetUp`): it has no administrator, and nothing is remembered.
    if ((building && !building->isAdmin) || !canContinue(entry)) return false;
    // Remembered before anything is sent, so the entry stays even when the board then fails to
    // join.
    if (building) {
        building->lastWifiSsid = entry.ssid;
        building->lastWifiPassword = entry.password;
    }
    const auto security = wifiSecurityNumber(entry.security);
    if (!entry.useMainSettings)
        sendBothWays(parts_.router,
                     COMM_SYS_WIFI_CONNECT(entry.password, entry.ssid, board.uid, security, 0),
                     board);
    // The uid is still that of the joining board, not of the main board receiving the command. The
    // last argument is 1 for the main board's settings and 0 for a typed network.
    if (mainBoard)
        sendBothWays(parts_.router,
                     COMM_SYS_WIFI_CONNECT(entry.password, entry.ssid, board.uid, security,
                                           entry.useMainSettings ? 1 : 0),
                     *mainBoard);
    return true;
}

void BoardWifiService::onWifiInfo(
    QObject* context, std::function<void(const COMM_SYS_WIFI_INFO&, KnxDevice&)> handler) {
    // Without this the former handler would stay connected and both would run on each reply. On
    // the first registration there is nothing to disconnect, which does no harm.
    QObject::disconnect(info_);
    info_ = connect(&parts_.replies, &EspManager::wifiInfo, context, std::move(handler));
}

void BoardWifiService::onWifiConnected(QObject* context, std::function<void()> handler) {
    // Dropped first for the same reason as in onWifiInfo: one handler at a time.
    QObject::disconnect(connected_);
    connected_ = connect(&parts_.replies, &EspManager::wifiConnected, context, std::move(handler));
}

} // namespace halvoro
