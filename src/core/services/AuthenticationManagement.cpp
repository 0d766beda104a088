#include "core/services/AuthenticationManagement.h"

#include "core/link/KnxDeviceLink.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/session/Auth.h"
#include "core/protocol/ReceivedCommand.h"
#include "core/protocol/system/COMM_SYS_EXTEND_CONNECTION.h"
#include "core/protocol/system/COMM_SYS_GET_INFO.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"

#include <stdexcept>

namespace halvoro {
namespace {

void handOver(const std::function<void(const Json&)>& slot, const Json& reply, const char* what) {
    if (!slot) throw std::runtime_error(std::string("nobody waits for the ") + what + " reply");
    slot(reply);
}

void logDropped(const char* what, const std::exception& error) {
    AppLogger::d(
        QStringLiteral("%1 dropped: %2").arg(QLatin1String(what), QString::fromUtf8(error.what())));
}

} // namespace

void AuthenticationManagement::handleCommand(KnxDevice& board, const ReceivedCommand& command,
                                             const Json& reply, const MessageOrigin& origin) {
    try {
        switch (command.commandType()) {
        case CommandTypes::COMM_SYS_PING:
        case CommandTypes::COMM_DEVICE_LOCAL_UPDATE_PING:
            handlePingCommand(board, reply, origin);
            break;
        case CommandTypes::COMM_SYS_LOGIN:
            handleLoginCommand(board, reply, origin);
            break;
        case CommandTypes::COMM_SYS_RECONNECT:
            handleReconnectCommand(board, origin);
            break;
        case CommandTypes::COMM_SYS_EXTEND_CONNECTION:
            handleExtendConnectionCommand(board, reply, origin);
            break;
        case CommandTypes::COMM_SYS_GET_INFO:
            handleGetInfoCommand(reply);
            break;
        case CommandTypes::COMM_SYS_NET_DEVICES:
            handleNetDevices(board, reply, origin);
            break;
        case CommandTypes::COMM_SYS_GET_TIME:
            handOver(onTime, reply, "clock");
            break;
        case CommandTypes::COMM_SYS_SET_LOCATION:
            handOver(onLocation, reply, "location");
            break;
        default:
            break;
        }
    } catch (const std::exception& error) {
        logDropped("session reply", error);
    }
}

void AuthenticationManagement::handleReconnectCommand(KnxDevice& board,
                                                      const MessageOrigin& origin) {
    if (!mayChangeLink(board, board, origin)) return;
    board.setNetworkConnected(false);
    board.setServerConnected(false);
    link_.sendLogin(board, origin.fromMqtt);
}

void AuthenticationManagement::handleReconnectCommand(KnxDevice& board, bool fromMqtt) {
    MessageOrigin origin;
    origin.fromMqtt = fromMqtt;
    handleReconnectCommand(board, origin);
}

void AuthenticationManagement::handleExtendConnectionCommand(KnxDevice& board, const Json& reply,
                                                             const MessageOrigin& origin) {
    if (COMM_SYS_EXTEND_CONNECTION::fromJson(reply).r != 0) return;
    KnxDevice* target = auth_.findDevice(board.uid);
    if (!target || !mayChangeLink(*target, board, origin)) return;
    target->localSilentTicks = 0;
    if (!target->networkConnected) target->setNetworkConnected(true);
}

void AuthenticationManagement::handleGetInfoCommand(const Json& reply) {
    try {
        const COMM_SYS_GET_INFO info = COMM_SYS_GET_INFO::fromJson(reply);
        if (info.r != 0) return;
        const auto& user = auth_.user;
        if (!user) throw std::runtime_error("nobody is signed in");
        for (const auto& building : user->buildings) {
            if (!building) continue;
            for (const auto& item : building->items) {
                if (!item || item->name() != info.boardId) continue;
                // A player keeps nothing of its address: it is reached through its board.
                if (dynamic_cast<const MusicPlayer*>(item.get()))
                    AppLogger::d(QStringLiteral("music player %1 reported at %2")
                                     .arg(item->id)
                                     .arg(QString::fromStdString(info.ip)));
                break;
            }
        }
    } catch (const std::exception& error) {
        logDropped("board information", error);
    }
}

void AuthenticationManagement::handleSearchBoardCommand(const Json& reply) {
    try {
        handOver(onSearchBoard, reply, "board search");
    } catch (const std::exception& error) {
        logDropped("board search reply", error);
    }
}

} // namespace halvoro
