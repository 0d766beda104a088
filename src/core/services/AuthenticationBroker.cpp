// The board session replies that only come through the broker: its login, ping, reconnect and
// keep-alive, and a board's refusal of this user.
#include "core/link/KnxDeviceLink.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/protocol/ReceivedCommand.h"
#include "core/protocol/mqtt/COMM_MQTT_EXTEND_CONNECTION.h"
#include "core/protocol/mqtt/COMM_MQTT_LOGIN.h"
#include "core/protocol/mqtt/COMM_MQTT_PING.h"
#include "core/protocol/mqtt/COMM_MQTT_RECONNECT.h"
#include "core/services/AuthenticationManagement.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"

namespace halvoro {
namespace {

// Records that the board was heard through the broker: the path counts as up and its silence count
// restarts. The setter is called only when the path was down, and an origin without a connection
// name leaves the stored name as it was.
void raiseBrokerPath(KnxDevice& board, const MessageOrigin& origin) {
    if (!board.serverConnected) board.setServerConnected(true);
    board.serverSilentTicks = 0;
    if (!origin.mqttConnection.empty()) board.mqttClientName = origin.mqttConnection;
}

} // namespace

// Applies a reply to the board by its type. Login, ping, reconnect and keep-alive replies with a
// non-zero r change nothing here. Parsing comes before the switch, so even a refusal must be
// readable JSON to take effect; a standard exception on the way is logged and ends the handling.
void AuthenticationManagement::handleBrokerCommand(KnxDevice& board, const ReceivedCommand& command,
                                                   const std::string& text,
                                                   const MessageOrigin& origin) {
    try {
        if (!mayChangeLink(board, board, origin)) return;
        const Json reply = parseJson(text, JsonLimits::boardMessage());
        const std::int64_t now = link_.clock().nowMs();
        switch (command.commandType()) {
        case CommandTypes::COMM_MQTT_LOGIN: {
            const COMM_MQTT_LOGIN login = COMM_MQTT_LOGIN::fromJson(reply);
            if (login.r != 0) return;
            board.setUserBlocked(false);
            raiseBrokerPath(board, origin);
            board.boardTick = login.tick;
            board.boardTickAt = now;
            board.reportedSv = login.sv;
            board.reportedDv = login.dv;
            // Only the board that the building names by id sets the users version; a login reply
            // from another of its boards leaves it alone.
            if (board.building && board.building->deviceId == board.id)
                board.building->usersVersion = login.uv;
            // Comes last so that the check finds the tick, the reported versions and the path
            // already updated.
            return checkVersion(login.dv, board);
        }
        case CommandTypes::COMM_MQTT_PING: {
            const COMM_MQTT_PING ping = COMM_MQTT_PING::fromJson(reply);
            if (ping.r != 0) return;
            // A required login takes the place of this ping: its tick, signal and version are not
            // stored, and the path is not raised.
            if (board.consumeNewEncryptionLoginRequired()) return link_.sendMQTTLogin(board, true);
            // Must be taken before raiseBrokerPath marks the server path as up; read afterwards,
            // it would be false and the login below would not be sent.
            const bool neitherUp = !board.networkConnected && !board.serverConnected;
            board.connType = ping.connType;
            board.signal = ping.signal;
            board.boardTick = ping.tick;
            board.boardTickAt = now;
            board.reportedDv = ping.dv;
            raiseBrokerPath(board, origin);
            if (neitherUp && board.leadsItsBuilding()) link_.sendMQTTLogin(board);
            return checkVersion(ping.dv, board);
        }
        case CommandTypes::COMM_MQTT_RECONNECT: {
            const COMM_MQTT_RECONNECT reconnect = COMM_MQTT_RECONNECT::fromJson(reply);
            if (reconnect.r != 0) return;
            board.boardTick = reconnect.tick;
            board.boardTickAt = now;
            // The tick is kept for any board, but only one that leads its building goes on to a
            // new login.
            if (!board.leadsItsBuilding()) return;
            // Takes the path down before asking for the login; an accepted login reply raises it
            // again.
            board.setServerConnected(false);
            return link_.sendMQTTLogin(board);
        }
        case CommandTypes::COMM_MQTT_EXTEND_CONNECTION: {
            const COMM_MQTT_EXTEND_CONNECTION extend = COMM_MQTT_EXTEND_CONNECTION::fromJson(reply);
            if (extend.r != 0) return;
            // Unlike a login or a ping, a keep-alive only restarts the silence count: it neither
            // raises the path nor stores the connection name.
            board.serverSilentTicks = 0;
            board.setUserBlocked(false);
            board.boardTick = extend.tick;
            board.boardTickAt = now;
            return;
        }
        case CommandTypes::COMM_MQTT_USER_NOT_VALID:
        case CommandTypes::COMM_MQTT_DEVICE_NOT_VALID:
            // No r is looked at here, since the message itself is the refusal. An accepted login
            // or keep-alive lifts the block again.
            return board.setUserBlocked(true);
        default:
            return;
        }
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("board %1: broker session reply dropped: %2")
                         .arg(board.id)
                         .arg(error.what()));
    }
}

} // namespace halvoro
