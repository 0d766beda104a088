/*
 * Carries out upkeep on boards: listing, synchronizing, restarting, identifying, rescuing, and
 * searching for new ones. Each command goes out through the router, often by way of the main
 * board, and a false or null result means that nothing was sent. What boards report back comes by
 * the signals connected in the constructor or is read from their sessions. Found boards are
 * collected in `FoundBoards`, and `boardToSetUp` turns one into a `KnxDevice` if it is open to
 * this user.
 */
#include "core/services/devices/DeviceMaintenance.h"

#include "core/link/BoardLinkKeeper.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/User.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/protocol/bridge/COMM_BR_IDENTIFY_DEVICE.h"
#include "core/protocol/mqtt/COMM_SEARCH_BOARD.h"
#include "core/protocol/system/COMM_SYS_DEVICES_INFO.h"
#include "core/protocol/system/COMM_SYS_RESTART.h"
#include "core/protocol/system/COMM_SYS_SET_RESCUE_CONFIG.h"
#include "core/protocol/system/COMM_SYS_SYNC_DEVICE.h"
#include "core/services/AuthenticationManagement.h"
#include "core/support/JsonRead.h"

#include <algorithm>

namespace halvoro {

// Keeps one entry per uid. The first reply wins: a repeat from the same board, even from another
// address, changes nothing and returns false.
bool FoundBoards::take(const Json& reply, const QHostAddress& from) {
    if (!reply.is_object() || reply.empty()) return false;
    const auto uid = reply.find("uid");
    if (uid == reply.end() || !uid->is_string()) return false;
    // Only replies with a text uid are stored, so `at` finds the key in each known one.
    const bool listed = std::any_of(boards_.begin(), boards_.end(), [&](const FoundBoard& known) {
        return known.reply.at("uid") == *uid;
    });
    if (listed) return false;
    boards_.push_back({reply, from});
    return true;
}

// A board without a building (absent, not an integer, or 0) is open to anyone. With "buildingID":
// 7 and uid "A" it is open only if `ownUids` holds "A".
bool foundBoardOpen(const Json& reply, const std::set<std::string>& ownUids) {
    const auto building = reply.find("buildingID");
    if (building == reply.end() || !building->is_number_integer() ||
        building->get<std::int64_t>() == 0)
        return true;
    const auto uid = reply.find("uid");
    return uid != reply.end() && uid->is_string() && ownUids.contains(uid->get<std::string>());
}

// Each connection names `this` as receiver, so Qt drops it when this object is destroyed.
DeviceMaintenance::DeviceMaintenance(Parts parts) : parts_(parts) {
    connect(&parts_.boardLink, &BoardLinkKeeper::devicesReported, this,
            &DeviceMaintenance::devicesReported);
    connect(&parts_.boardLink, &BoardLinkKeeper::rescueConfigApplied, this,
            &DeviceMaintenance::rescueConfigApplied);
    connect(&parts_.auth, &AuthenticationManagement::boardSearchAnswered, this,
            &DeviceMaintenance::boardFound);
}

bool DeviceMaintenance::askDevicesInfo(const Building& building) const {
    KnxDevice* main = building.getDevice();
    if (!main) return false;
    parts_.router.send(COMM_SYS_DEVICES_INFO(), main);
    return true;
}

// The information request goes first and also proves that a main board exists, which is why
// `getDevice` is used unchecked below.
bool DeviceMaintenance::synchronize(const Building& building, std::int64_t boardId) const {
    if (!askDevicesInfo(building)) return false;
    parts_.router.send(COMM_SYS_SYNC_DEVICE(boardId), building.getDevice());
    return true;
}

// `destination` chooses whom to send to from the board, whether its address is known, and its main
// board. The command names `board` by id whichever is chosen; the caller gets the chosen one, or
// null.
KnxDevice* DeviceMaintenance::restart(KnxDevice& board) const {
    KnxDevice* target =
        COMM_SYS_RESTART::destination(board, addressKnown(board), board.mainBoard());
    if (target) parts_.router.send(COMM_SYS_RESTART(false, board.id), target);
    return target;
}

// Chosen the same way as in `restart`, but the board is named by its uid.
KnxDevice* DeviceMaintenance::identify(KnxDevice& board) const {
    KnxDevice* target =
        COMM_BR_IDENTIFY_DEVICE::destination(board, addressKnown(board), board.mainBoard());
    if (target) parts_.router.send(COMM_BR_IDENTIFY_DEVICE(board.uid), target);
    return target;
}

// Two steps: the command goes to the main board, then `sendServerConfig` takes over for the board
// itself, along with `done`. Without a main board neither happens and `done` is not called.
bool DeviceMaintenance::rescue(KnxDevice& board, std::function<void()> done) const {
    KnxDevice* main = board.mainBoard();
    if (!main) return false;
    parts_.router.send(COMM_SYS_SET_RESCUE_CONFIG(board.uid), main);
    parts_.auth.sendServerConfig(board, std::move(done));
    return true;
}

// A search has no known board to go to, so `searchTarget_` stands in as the target and the mode is
// fixed to Local.
void DeviceMaintenance::search() {
    parts_.router.send(COMM_SEARCH_BOARD(), &searchTarget_, ConnectionMode::Local);
}

// Built anew at each call, so it follows the user's present devices. Without a user it is empty,
// and then only boards without a building are open.
std::set<std::string> DeviceMaintenance::ownUids() const {
    std::set<std::string> own;
    if (parts_.session.user)
        for (const auto& board : parts_.session.user->devices())
            if (board) own.insert(board->uid);
    return own;
}

// Tests openness again against the present user, whatever was found earlier. Null means no usable
// uid or a board of another building.
std::unique_ptr<KnxDevice> DeviceMaintenance::boardToSetUp(const FoundBoard& found) const {
    const Json* uid = json::find(found.reply, "uid");
    if (!uid || !uid->is_string() || !foundBoardOpen(found.reply, ownUids())) return nullptr;
    // The record starts with id 0 and the uid from the reply. The caller owns it; nothing here
    // adds it to the user's devices.
    auto board = std::make_unique<KnxDevice>(0, uid->get<std::string>());
    const Json* qrCode = json::find(found.reply, "qrCode");
    if (qrCode && qrCode->is_string()) board->qrCode = qrCode->get<std::string>();
    // Hands the link keeper the address the reply came from, together with the new record.
    parts_.boardLink.foundAt(*board, found.from);
    return board;
}

bool DeviceMaintenance::versionsAgree(const KnxDevice& board) const {
    return board.dv == parts_.sessions.of(board).report().dv;
}

// A main board shows its own session's mode; another board shows what its report says of the way
// through the main board. If `mainBoard` is null the pointers differ, so the report is used.
ConnectionMode DeviceMaintenance::shownConnection(const KnxDevice& board) const {
    const BoardSession& session = parts_.sessions.of(board);
    return &board == board.mainBoard() ? session.connectionMode() : session.report().viaMainBoard;
}

// Either sign is enough: the settings sent from here, or the board's report that it applied its
// rescue configuration.
bool DeviceMaintenance::serverConfigSent(const KnxDevice& board) const {
    return parts_.auth.serverSettingsSent(board) ||
           parts_.sessions.of(board).report().rescueConfigApplied;
}

bool DeviceMaintenance::addressKnown(const KnxDevice& board) const {
    return !parts_.sessions.of(board).address().isNull();
}

} // namespace halvoro
