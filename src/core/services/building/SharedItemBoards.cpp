/*
 * Gives the building's shared-device fill its way to the server: each building id it asks about
 * becomes one gateway call, whose answer goes straight back to the fill.
 */
#include "core/services/building/SharedItemBoards.h"

#include "core/model/building/Building.h"
#include "core/support/ServerGateway.h"

#include <string>

namespace halvoro {

void fillSharedItemBoards(Building& building, ServerGateway& server, std::function<void()> onDone) {
    building.fillSharedDevices(
        [&server](std::int64_t buildingId, Building::SharedDevicesReply answer) {
            // The gateway is held by reference, so it must outlive the fill's requests.
            server.callAt(Urls::getSharedItemDevices, std::to_string(buildingId), true,
                          std::move(answer));
        },
        std::move(onDone));
}

} // namespace halvoro
