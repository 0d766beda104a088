/*
 * Builds the services that take board replies from one shared set of parts, in which the message
 * router and session objects are passed by reference. The constructor's body adds the log reply
 * itself, with a handler that finds the building through the replying board.
 */
#include "core/services/ServiceManager.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/services/LogManager.h"

#include <stdexcept>

namespace halvoro {

ServiceManager::ServiceManager(Parts parts)
    : authenticationManagement(parts.session),
      firmwareUpdateManagement(parts.clock, parts.session.messages, parts.session.boardLink),
      scenarioManagement(parts.session.messages, parts.session.flows),
      gsmManagement(parts.session.messages, parts.session.auth),
      espManager(parts.session.messages, parts.router), serviceFileExplorer(parts.session.messages),
      remoteManagement(parts.session.messages, parts.router) {
    // A building's log manager is made for each reply: all its state lives on the building.
    parts.session.messages.handle(
        CommandTypes::COMM_SYS_GET_LOGS, {}, [](const BoardMessage& message) {
            Building* building = message.board()->building;
            // A board outside a building has nowhere to keep logs, so the reply ends in an
            // exception before LogManager takes its reference.
            if (!building) throw std::logic_error("board has no building");
            LogManager(*building).handleCommand(message.command(), message.json());
        });
}

} // namespace halvoro
