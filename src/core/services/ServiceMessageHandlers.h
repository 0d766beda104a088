#pragma once

#include "core/link/KnxDeviceDispatcher.h"
#include "core/link/ReceivedMessageHandlers.h"
#include "core/link/ReplyServiceHandlers.h"

namespace halvoro {

class BluetoothRequestGate;
class ServiceManager;
class TouchPanelReceiver;

// Where the board link's messages go in the application: session, search and firmware messages
// to the service manager's handlers, wall panels' messages to the touch-panel manager (dropped
// while there is none), and every other board reply to that board's dispatcher, which hands its
// service replies back here.
class ServiceMessageHandlers final : public ReceivedMessageHandlers, public ReplyServiceHandlers {
public:
    ServiceMessageHandlers(ServiceManager& services, BluetoothRequestGate& bluetoothGate,
                           FtpTransfers& transfers)
        : services_(services), dispatcher_(*this, bluetoothGate, transfers) {}

    // The touch-panel manager; null (the default) drops panel messages. Not owned.
    void setTouchPanelReceiver(TouchPanelReceiver* receiver) { touchPanelReceiver_ = receiver; }
    KnxDeviceDispatcher& dispatcher() { return dispatcher_; }

    // --- what the transports hand on
    void handleGetInfo(const Json& reply) override;
    void handleSession(KnxDevice& board, const ReceivedCommand& command, const Json& reply,
                       const MessageOrigin& origin) override;
    void handleBrokerSession(KnxDevice& board, const ReceivedCommand& command,
                             const std::string& text, const MessageOrigin& origin) override;
    void handleReconnect(KnxDevice& board, const MessageOrigin& origin) override;
    void handleSearchBoard(const Json& reply) override;
    void notifyLocalUpdatePing(std::int64_t boardId, const Json& reply) override;
    void notifyLocalUpdateAck(std::int64_t boardId, const Json& reply) override;
    void notifyCheckFirmwareResponse(std::int64_t boardId, const Json& reply) override;
    void handleTouchPanelRegistration(const Json& message, const QHostAddress& sender) override;
    void handleTouchPanelFind(const Json& message, const QHostAddress& sender) override;
    void handleBoardReply(KnxDevice& board, const ReceivedCommand& command, const std::string& text,
                          const MessageOrigin& origin) override;

    // --- what the reply dispatcher hands on
    void handleLogs(Building& building, const ReceivedCommand& command, const Json& reply) override;
    void handleFileExplorer(KnxDevice& board, const ReceivedCommand& command,
                            const Json& reply) override;
    void handleWifi(KnxDevice& board, const ReceivedCommand& command, const Json& reply) override;
    void handleScenes(KnxDevice& board, const ReceivedCommand& command, const Json& reply) override;
    void handleRemotes(KnxDevice& mainBoard, const ReceivedCommand& command,
                       const Json& reply) override;
    void handleGsm(KnxDevice& mainBoard, const ReceivedCommand& command,
                   const Json& reply) override;

private:
    ServiceManager& services_;
    TouchPanelReceiver* touchPanelReceiver_ = nullptr;
    KnxDeviceDispatcher dispatcher_;
};

} // namespace halvoro
