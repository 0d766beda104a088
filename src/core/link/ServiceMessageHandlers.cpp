/*
 * Connects the transports to the owners of the messages they receive. Session and search messages
 * go to the authentication service, firmware replies to the update service, touch-panel messages
 * to the receiver, and board replies to the board itself. The adapter has no state: it looks the
 * target up again for each message and calls it directly, on the caller's thread.
 */
#include "core/link/KnxDevice.h"
#include "core/link/ReceivedMessageHandlers.h"
#include "core/link/TouchPanelReceiver.h"
#include "core/services/ServiceManager.h"
#include "core/support/AppLogger.h"

namespace halvoro {
namespace {

class ServiceMessageHandlers final : public ReceivedMessageHandlers {
public:
    void handleGetInfo(const Json& reply) override {
        serviceManager().authenticationManagement.handleGetInfoCommand(reply);
    }
    void handleSession(KnxDevice& board, const ReceivedCommand& command, const Json& reply,
                       const MessageOrigin& origin) override {
        serviceManager().authenticationManagement.handleCommand(board, command, reply, origin);
    }
    void handleReconnect(KnxDevice& board, const MessageOrigin& origin) override {
        serviceManager().authenticationManagement.handleReconnectCommand(board, origin);
    }
    void handleSearchBoard(const Json& reply) override {
        serviceManager().authenticationManagement.handleSearchBoardCommand(reply);
    }
    void notifyLocalUpdatePing(std::int64_t boardId, const Json& reply) override {
        // Firmware replies are passed on by board id alone, so the service gets no board object
        // from here.
        serviceManager().firmwareUpdateManagement.notifyLocalUpdatePing(boardId, reply);
    }
    void notifyLocalUpdateAck(std::int64_t boardId, const Json& reply) override {
        serviceManager().firmwareUpdateManagement.notifyLocalUpdateAck(boardId, reply);
    }
    void notifyCheckFirmwareResponse(std::int64_t boardId, const Json& reply) override {
        serviceManager().firmwareUpdateManagement.notifyCheckFirmwareResponse(boardId, reply);
    }
    void handleTouchPanelRegistration(const Json& message, const QHostAddress& sender) override {
        // The receiver can be absent, so it is fetched and tested for each message. A message that
        // arrives without one is logged and lost, not kept for later.
        if (TouchPanelReceiver* receiver = touchPanelReceiver())
            receiver->handleRegistrationCommand(message, sender);
        else
            dropTouchPanelMessage();
    }
    void handleTouchPanelFind(const Json& message, const QHostAddress& sender) override {
        if (TouchPanelReceiver* receiver = touchPanelReceiver())
            receiver->handleTPFind(message, sender);
        else
            dropTouchPanelMessage();
    }
    void handleBoardReply(KnxDevice& board, const ReceivedCommand& command, const std::string& text,
                          const MessageOrigin& origin) override {
        // The body goes on as unparsed text, unlike the session replies above, which arrive here
        // as JSON.
        board.commandParser(command, text, origin);
    }

private:
    static void dropTouchPanelMessage() {
        AppLogger::d(QStringLiteral("touch-panel message dropped: no touch-panel manager"));
    }
};

} // namespace

// The class is local to its source file, so this is the way to reach it. The object is made on the
// first call and lives until the program ends, so callers may keep the reference.
ReceivedMessageHandlers& serviceMessageHandlers() {
    static ServiceMessageHandlers handlers;
    return handlers;
}

} // namespace halvoro
