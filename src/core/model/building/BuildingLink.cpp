/*
 * Ties a building to its main board in both directions. `refreshAction` asks the board for item
 * states and network devices and then logs in by the ways its connection mode calls for.
 * `classifiedMessage` takes a received command and, by its type, hands the decoded body to the
 * remote service, the GSM service or the alarm panel.
 */
#include "core/items/security/Security.h"
#include "core/link/CommunicationManager.h"
#include "core/link/KnxDevice.h"
#include "core/link/ReplyBody.h"
#include "core/model/building/Building.h"
#include "core/protocol/ReceivedCommand.h"
#include "core/protocol/bridge/COMM_BR_GET_ALL_ITEM_STATES.h"
#include "core/protocol/system/COMM_SYS_NET_DEVICES.h"
#include "core/services/ServiceManager.h"
#include "core/support/JsonCodec.h"

#include <stdexcept>

namespace halvoro {
namespace {

KnxDevice& mainBoardOf(const Building& building) {
    // Replies for the services need a board to act on, so a missing one throws here, whereas
    // `refreshAction` just does nothing without one.
    KnxDevice* main = building.getDevice();
    if (!main) throw std::logic_error("the building has no main board");
    return *main;
}

} // namespace

void Building::refreshAction() {
    KnxDevice* main = getDevice();
    if (!main) return;
    main->sendToSelf(COMM_BR_GET_ALL_ITEM_STATES());
    main->sendToSelf(COMM_SYS_NET_DEVICES(), ConnectionMode::Local);
    // Each login reads the mode afresh: the first may already have changed it.
    if (main->connectionMode != ConnectionMode::Local) main->sendLogin();
    // A board that stays in Local mode gets only the MQTT login, one that stays in Internet mode
    // only the other; a mode that is neither gets both.
    if (main->connectionMode != ConnectionMode::Internet) main->sendMQTTLogin();
}

void Building::classifiedMessage(const ReceivedCommand& command, const std::string& text) {
    using T = CommandTypes;
    ServiceManager& services = serviceManager();
    switch (command.commandType()) {
    case T::COMM_SYS_SET_REMOTE:
    case T::COMM_SYS_SET_REMOTE_KEY:
    case T::COMM_SYS_REMOTE_CAPTURED:
    case T::COMM_SYS_GET_REMOTES:
        services.remoteManagement.handleCommand(mainBoardOf(*this), command, decodeReplyBody(text));
        break;
    case T::COMM_SYS_SET_SECURITY:
    case T::COMM_SYS_CHECK_SECURITY:
    case T::COMM_SYS_CHANGE_PIN: {
        const Json body = decodeReplyBody(text);
        const auto panels = getSecurities();
        // Only the first panel in item order hears these replies; further panels in the building
        // are not told.
        if (panels.empty() || !panels.front())
            throw std::runtime_error("no alarm panel in the building");
        panels.front()->onUpdateItem(body, &command);
        break;
    }
    case T::COMM_SYS_GET_GSM_INFO:
    case T::COMM_SYS_SEND_USSD:
    case T::COMM_SYS_CANCEL_USSD:
        services.gsmManagement.handleCommand(mainBoardOf(*this), command, decodeReplyBody(text));
        break;
    default:
        // Other command types are ignored, and their text is not even decoded.
        break;
    }
}

} // namespace halvoro
