/*
 * Sends the main board the commands that the building screens need, looking the board up before
 * each send so that a building without one is passed over. The page, the remote list and the music
 * page share one LAN query; the page adds a link refresh, a delayed scene request and the logs. No
 * reply is read here.
 */
#include "core/services/building/BuildingBoardRequests.h"

#include "core/link/BoardLinkKeeper.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/item/AccessTypes.h"
#include "core/protocol/bridge/COMM_BR_GET_SCENE.h"
#include "core/protocol/bridge/COMM_BR_GET_SMART_SCENE.h"
#include "core/protocol/system/COMM_SYS_NET_DEVICES.h"
#include "core/services/LogManager.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"

#include <memory>

namespace halvoro {

void BuildingBoardRequests::pageOpened(Building& building) const {
    askNetDevices(building);
    if (building.takesBoardStates()) parts_.boardLink.refreshAction(building);
    // The request outlives the page, not the building.
    const std::weak_ptr<Building> weakBuilding = building.weak_from_this();
    // The timer takes the router and not `this`, so it may fire after this object is gone; the
    // router must still be there.
    CommandRouter& router = parts_.router;
    parts_.clock.singleShot(kSceneListDelayMs, [weakBuilding, &router] {
        // The board is looked up when the timer fires, so the command goes to the board the
        // building has then.
        const auto held = weakBuilding.lock();
        if (KnxDevice* board = held ? held->getDevice() : nullptr)
            router.send(COMM_BR_GET_SCENE(), board);
    });
    LogManager(building).getLogs();
}

void BuildingBoardRequests::remoteListOpening(const Building& building) const {
    askNetDevices(building);
}

void BuildingBoardRequests::musicPageOpening(const Building& building) const {
    askNetDevices(building);
}

void BuildingBoardRequests::askNetDevices(const Building& building) const {
    if (KnxDevice* board = building.getDevice())
        parts_.router.send(COMM_SYS_NET_DEVICES(), board, ConnectionMode::Local);
}

bool BuildingBoardRequests::logsOpening(const Building& building) const {
    // The right is tested before the board, so true says only that the user may look, even when
    // there was no board to ask.
    if (!building.checkAccess(AccessTypes::Log)) {
        AppLogger::i(
            QStringLiteral("log manager of building %1 refused: no log right").arg(building.id));
        return false;
    }
    if (KnxDevice* board = building.getDevice()) {
        parts_.router.send(COMM_BR_GET_SMART_SCENE(), board);
        parts_.router.send(COMM_BR_GET_SCENE(), board);
    }
    return true;
}

} // namespace halvoro
