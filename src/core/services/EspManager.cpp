/*
 * Turns a board's Wi-Fi replies into signals for screens or into a fresh request. The constructor
 * registers one handler for five message types, and handleCommand sorts them by type. Information
 * and connect replies can end in a signal, while disconnect and password replies make the router
 * send a new information request, whose answer comes back through the same handler.
 */
#include "core/services/EspManager.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/protocol/ReplyKeys.h"
#include "core/protocol/system/COMM_SYS_WIFI_INFO.h"

namespace halvoro {

EspManager::EspManager(BoardMessageRouter& messages, CommandRouter& router) : router_(router) {
    using T = CommandTypes;
    for (const T type :
         {T::COMM_SYS_WIFI_INFO, T::COMM_SYS_WIFI_INFO_RESPONSE, T::COMM_SYS_WIFI_DISCONNECT,
          T::COMM_SYS_WIFI_CONNECT, T::COMM_SYS_WIFI_CHANGE_PASS})
        messages.handle(type, {}, [this](const BoardMessage& message) {
            handleCommand(*message.board(), message.type(), message.json());
        });
}

void EspManager::handleCommand(KnxDevice& board, CommandTypes type, const Json& reply) {
    try {
        switch (type) {
        case CommandTypes::COMM_SYS_WIFI_INFO:
        case CommandTypes::COMM_SYS_WIFI_INFO_RESPONSE:
            // Tested before fromJson, so a reply that no one waits for is not parsed at all.
            if (!heard(&EspManager::wifiInfo)) {
                AppLogger::d(
                    QStringLiteral("Wi-Fi information of board %1 dropped: no screen asked")
                        .arg(board.id));
                return;
            }
            Q_EMIT wifiInfo(COMM_SYS_WIFI_INFO::fromJson(reply), board);
            return;
        case CommandTypes::COMM_SYS_WIFI_CONNECT:
            // The order matters: the reply is read only once heard() agrees. A result other than 0
            // ends here without a signal.
            if (heard(&EspManager::wifiConnected) && ReplyKeys::read(reply).r == 0)
                Q_EMIT wifiConnected();
            return;
        case CommandTypes::COMM_SYS_WIFI_DISCONNECT:
        case CommandTypes::COMM_SYS_WIFI_CHANGE_PASS:
            router_.send(COMM_SYS_WIFI_INFO(), &board);
            return;
        default:
            return;
        }
    } catch (const std::exception& error) {
        // Keeps an exception from fromJson or ReplyKeys::read from travelling on into the message
        // router.
        AppLogger::d(QStringLiteral("Wi-Fi reply of board %1 dropped: %2")
                         .arg(board.id)
                         .arg(QString::fromUtf8(error.what())));
    }
}

} // namespace halvoro
