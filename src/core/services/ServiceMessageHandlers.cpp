/*
 * Passes what the board link receives to the service that deals with it. Ordinary board replies go
 * as text to the dispatcher, which calls back into this same object for logs, files, Wi-Fi,
 * scenes, remotes and GSM; each of those callbacks forwards to one service. Session, search and
 * firmware messages skip the dispatcher. Nothing is remembered between calls, and a panel
 * message's path depends on whether a touch-panel receiver is set.
 */
#include "core/services/ServiceMessageHandlers.h"

#include "core/link/TouchPanelReceiver.h"
#include "core/services/LogManager.h"
#include "core/services/ServiceManager.h"
#include "core/support/AppLogger.h"

namespace halvoro {
namespace {

// Shared by both panel handlers, so a message that arrives with no receiver set leaves a log line.
void dropTouchPanelMessage() {
    AppLogger::d(QStringLiteral("touch-panel message dropped: no touch-panel manager"));
}

} // namespace

void ServiceMessageHandlers::handleGetInfo(const Json& reply) {
    services_.authenticationManagement.handleGetInfoCommand(reply);
}

void ServiceMessageHandlers::handleSession(KnxDevice& board, const ReceivedCommand& command,
                                           const Json& reply, const MessageOrigin& origin) {
    services_.authenticationManagement.handleCommand(board, command, reply, origin);
}

// Hands the message on as unparsed text, unlike handleSession, which passes JSON; reading it is
// left to the authentication service.
void ServiceMessageHandlers::handleBrokerSession(KnxDevice& board, const ReceivedCommand& command,
                                                 const std::string& text,
                                                 const MessageOrigin& origin) {
    services_.authenticationManagement.handleBrokerCommand(board, command, text, origin);
}

void ServiceMessageHandlers::handleReconnect(KnxDevice& board, const MessageOrigin& origin) {
    services_.authenticationManagement.handleReconnectCommand(board, origin);
}

void ServiceMessageHandlers::handleSearchBoard(const Json& reply) {
    services_.authenticationManagement.handleSearchBoardCommand(reply);
}

// The board is named by id here and in the two methods below, so the caller needs no KnxDevice
// object at hand.
void ServiceMessageHandlers::notifyLocalUpdatePing(std::int64_t boardId, const Json& reply) {
    services_.firmwareUpdateManagement.notifyLocalUpdatePing(boardId, reply);
}

void ServiceMessageHandlers::notifyLocalUpdateAck(std::int64_t boardId, const Json& reply) {
    services_.firmwareUpdateManagement.notifyLocalUpdateAck(boardId, reply);
}

void ServiceMessageHandlers::notifyCheckFirmwareResponse(std::int64_t boardId, const Json& reply) {
    services_.firmwareUpdateManagement.notifyCheckFirmwareResponse(boardId, reply);
}

// The receiver is looked up on each message, so setting or clearing it takes effect from the next
// one.
void ServiceMessageHandlers::handleTouchPanelRegistration(const Json& message,
                                                          const QHostAddress& sender) {
    if (touchPanelReceiver_)
        touchPanelReceiver_->handleRegistrationCommand(message, sender);
    else
        dropTouchPanelMessage();
}

void ServiceMessageHandlers::handleTouchPanelFind(const Json& message, const QHostAddress& sender) {
    if (touchPanelReceiver_)
        touchPanelReceiver_->handleTPFind(message, sender);
    else
        dropTouchPanelMessage();
}

// The text goes in unparsed. The dispatcher was built with this object as its reply handler, so
// the call may come back into the methods below before it returns.
void ServiceMessageHandlers::handleBoardReply(KnxDevice& board, const ReceivedCommand& command,
                                              const std::string& text,
                                              const MessageOrigin& origin) {
    dispatcher_.commandParser(board, command, text, origin);
}

// The LogManager lives just for this call, so whatever must last between log replies has to sit on
// the building.
void ServiceMessageHandlers::handleLogs(Building& building, const ReceivedCommand& command,
                                        const Json& reply) {
    LogManager(building).handleCommand(command, reply);
}

void ServiceMessageHandlers::handleFileExplorer(KnxDevice& board, const ReceivedCommand& command,
                                                const Json& reply) {
    services_.serviceFileExplorer.handleCommand(board, command, reply);
}

void ServiceMessageHandlers::handleWifi(KnxDevice& board, const ReceivedCommand& command,
                                        const Json& reply) {
    services_.espManager.handleCommand(board, command, reply);
}

void ServiceMessageHandlers::handleScenes(KnxDevice& board, const ReceivedCommand& command,
                                          const Json& reply) {
    services_.scenarioManagement.handleCommand(board, command, reply);
}

void ServiceMessageHandlers::handleRemotes(KnxDevice& mainBoard, const ReceivedCommand& command,
                                           const Json& reply) {
    services_.remoteManagement.handleCommand(mainBoard, command, reply);
}

void ServiceMessageHandlers::handleGsm(KnxDevice& mainBoard, const ReceivedCommand& command,
                                       const Json& reply) {
    services_.gsmManagement.handleCommand(mainBoard, command, reply);
}

} // namespace halvoro
