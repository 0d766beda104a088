/*
 * Turns a board's login reply into link state and follow-up work. The reply is parsed, its board
 * looked up and the sender's right to change that board checked before the path splits into
 * accepted and refused. An accepted login marks the broker or local path as up, records the
 * reported versions and location, schedules further queries and ends with the certificate and
 * database checks. A refused one blocks the user on the board and may send the login again the way
 * the reply came. The results live in the board and its building, which the ping handling updates
 * too.
 */
#include "core/link/FtpTransfers.h"
#include "core/link/KnxDeviceLink.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/protocol/bridge/COMM_BR_GET_ALL_ITEM_STATES.h"
#include "core/protocol/system/COMM_SYS_LOGIN.h"
#include "core/protocol/system/COMM_SYS_NET_DEVICES.h"
#include "core/services/AuthenticationManagement.h"
#include "core/support/AppLogger.h"
#include "core/support/AsciiText.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace halvoro {
namespace {

// Counted from the same login, so on a local login the item states are asked for at 1 s and the
// network devices at 3 s. A login over the broker schedules only the item states.
constexpr std::int64_t netDevicesAfterLoginMs = 3000;
constexpr std::int64_t itemStatesAfterLoginMs = 1000;

// A loosely typed flag: booleans, numbers (0 is false) and the texts "true", "false", "1" and
// "0" in any case and spacing; anything else reads as absent.
std::optional<bool> parseBoolean(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Compared as a double, so a fraction such as 0.5 reads as true instead of being cut to 0.
    if (value.is_number()) return value.get<double>() != 0;
    if (!value.is_string()) return std::nullopt;
    std::string text(trimAscii(value.get<std::string>()));
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold. " TRUE " is trimmed and lowered to "true";
    // "yes" ends as absent.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

} // namespace

void AuthenticationManagement::markLinkedOverBroker(KnxDevice& board, const COMM_SYS_LOGIN& login,
                                                    const MessageOrigin& origin) {
    board.setUserBlocked(false);
    // A message without a connection name keeps the name already known.
    if (!origin.mqttConnection.empty()) board.mqttClientName = origin.mqttConnection;
    if (!board.serverConnected) board.setServerConnected(true);
    board.serverSilentTicks = 0;
    // Belongs with boardTickAt below: one is the board's own counter from the reply, the other the
    // local clock when it was handled. Update them together.
    board.boardTick = login.tick;
    // Only a default: recordReportedState runs afterwards and overwrites it when the reply carries
    // "isLinked".
    board.isLinked = true;
    board.boardTickAt = link_.clock().nowMs();
}

void AuthenticationManagement::markLinkedLocally(KnxDevice& board, const MessageOrigin& origin) {
    if (!board.networkConnected) board.setNetworkConnected(true);
    board.loginAccepted = true;
    board.localSilentTicks = 0;
    // Without a sender address the last known one stays.
    if (!origin.sender.isNull()) board.ip = origin.sender;
    link_.runLater(board, netDevicesAfterLoginMs,
                   [this](KnxDevice& self) { link_.sendToSelf(self, COMM_SYS_NET_DEVICES()); });
}

namespace {

// The users version and location go to the building, which its boards share, so the last accepted
// login determines them. A missing "isLinked" or a location not marked valid leaves the earlier
// value in place.
void recordReportedState(KnxDevice& board, const COMM_SYS_LOGIN& login, const Json& reply) {
    board.reportedSv = login.sv;
    board.reportedDv = login.dv;
    Building* building = board.building;
    if (building) building->uv = login.uv;
    if (const Json* linked = json::find(reply, "isLinked")) board.isLinked = *linked == 1;
    if (building && login.location && login.location->valid == 1) {
        building->location = GeoPoint{login.location->latitude, login.location->longitude};
        building->locationValid = true;
    }
}

} // namespace

void AuthenticationManagement::handleLoginCommand(KnxDevice& sender, const Json& reply,
                                                  const MessageOrigin& origin) {
    try {
        const COMM_SYS_LOGIN login = COMM_SYS_LOGIN::fromJson(reply);
        // Other result codes are dropped before anything is looked up or changed.
        if (login.r != 0 && login.r != 5 && login.r != 6) return;
        KnxDevice* board = auth_.findDevice(login.boardId);
        // Checked ahead of onLogin, so listeners do not hear of a login whose sender may not
        // change the board. A board id the account does not know still reaches onLogin, but
        // changes no state.
        if (board && !mayChangeLink(*board, sender, origin)) return;
        if (login.r == 0) {
            if (onLogin) onLogin(login.boardId);
            if (board) loginAccepted(*board, login, reply, origin);
        } else if (board) {
            loginRefused(*board, login, origin);
        }
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("login reply dropped: %1").arg(error.what()));
    }
}

// The order matters: an old database transfer is cancelled before checkVersion can schedule a new
// one, and the path is marked before the reported state is recorded over it.
void AuthenticationManagement::loginAccepted(KnxDevice& board, const COMM_SYS_LOGIN& login,
                                             const Json& reply, const MessageOrigin& origin) {
    if (board.connectionMode == ConnectionMode::Internet) transfers_.cancelDatabaseTransfer(board);
    if (board.userBlocked) board.setUserBlocked(false);
    if (origin.fromMqtt)
        markLinkedOverBroker(board, login, origin);
    else
        markLinkedLocally(board, origin);
    recordReportedState(board, login, reply);
    link_.runLater(board, itemStatesAfterLoginMs, [this](KnxDevice& self) {
        link_.sendToSelf(self, COMM_BR_GET_ALL_ITEM_STATES());
    });
    const Json* certValid = json::find(reply, "certValid");
    // Comparing the optional with false holds only for a value that reads as false; an absent or
    // unreadable one starts no certificate.
    if (certValid && parseBoolean(*certValid) == false) startCertificate(board);
    checkVersion(login.dv, board);
}

void AuthenticationManagement::loginRefused(KnxDevice& board, const COMM_SYS_LOGIN& login,
                                            const MessageOrigin& origin) {
    if (login.r == 6 && !origin.sender.isNull()) board.ip = origin.sender;
    board.setUserBlocked(true);
    // With the server at 5 and the board at 3, the login is resent and loginAccepted stays, even
    // for code 5. With both at 5, code 5 withdraws it and resends, while code 6 only leaves the
    // user blocked. Without a building the server side counts as 0.
    const std::int64_t serverUsersVersion = board.building ? board.building->usersVersion : 0;
    // An older users list on the board is refreshed by the next login; a plain refusal (5)
    // also withdraws the local login.
    if (login.uv < serverUsersVersion) {
        link_.resendLogin(board, origin.fromMqtt);
    } else if (login.r == 5) {
        board.loginAccepted = false;
        link_.resendLogin(board, origin.fromMqtt);
    }
}

void AuthenticationManagement::startCertificate(KnxDevice& board) {
    // The service marks the board once its preparation ended, and itself lets only one run.
    if (board.deviceCertAttempted) return;
    if (prepareDeviceCert)
        prepareDeviceCert(board);
    else
        AppLogger::d(QStringLiteral("board %1: no certificate service").arg(board.id));
}

} // namespace halvoro
