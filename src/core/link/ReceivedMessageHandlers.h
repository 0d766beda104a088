#pragma once

#include "core/link/MessageOrigin.h"
#include "core/support/Json.h"

#include <QHostAddress>

#include <cstdint>
#include <string>

namespace halvoro {

class KnxDevice;
class ReceivedCommand;

// The owners of the board messages a transport receives, one operation per kind. The
// transports decide which kind a message is and which board sent it; these act on it.
class ReceivedMessageHandlers {
public:
    virtual ~ReceivedMessageHandlers() = default;

    // COMM_SYS_GET_INFO.
    virtual void handleGetInfo(const Json& reply) = 0;
    // COMM_SYS_LOGIN, COMM_SYS_EXTEND_CONNECTION, COMM_SYS_PING, COMM_DEVICE_LOCAL_UPDATE_PING.
    virtual void handleSession(KnxDevice& board, const ReceivedCommand& command, const Json& reply,
                               const MessageOrigin& origin) = 0;
    // The session replies that only come through the broker (COMM_MQTT_*), as JSON text.
    virtual void handleBrokerSession(KnxDevice& board, const ReceivedCommand& command,
                                     const std::string& text, const MessageOrigin& origin) = 0;
    // COMM_SYS_RECONNECT.
    virtual void handleReconnect(KnxDevice& board, const MessageOrigin& origin) = 0;
    // COMM_SEARCH_BOARD.
    virtual void handleSearchBoard(const Json& reply) = 0;
    // Firmware replies, kept per board id.
    virtual void notifyLocalUpdatePing(std::int64_t boardId, const Json& reply) = 0;
    virtual void notifyLocalUpdateAck(std::int64_t boardId, const Json& reply) = 0;
    virtual void notifyCheckFirmwareResponse(std::int64_t boardId, const Json& reply) = 0;
    // COMM_TP_REGISTER and COMM_TP_FIND, with the sender's address.
    virtual void handleTouchPanelRegistration(const Json& message, const QHostAddress& sender) = 0;
    virtual void handleTouchPanelFind(const Json& message, const QHostAddress& sender) = 0;
    // Everything else a known board sends: its reply dispatcher.
    virtual void handleBoardReply(KnxDevice& board, const ReceivedCommand& command,
                                  const std::string& text, const MessageOrigin& origin) = 0;
};

} // namespace halvoro
