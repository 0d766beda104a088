/*
 * Collects one telegram from each matching light of the region and bundles them into a single
 * command. That command goes to the building's scene recorder or, if the recorder does not take
 * it, through the session's router to the main board.
 */
#include "core/model/building/RegionSwitch.h"

#include "core/model/board/CommandRouter.h"
#include "core/model/building/Building.h"
#include "core/model/item/OnOffItem.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"

namespace halvoro {
namespace {

const OnOffItem* regionLight(const Item& item) {
    const auto* output = dynamic_cast<const OnOffItem*>(&item);
    return output && output->followsRegionSwitch() ? output : nullptr;
}

} // namespace

void switchRegionLights(const Building& building, std::int64_t regionId, bool switchOn) {
    std::vector<Json> packets;
    for (const auto& item : building.items())
        if (const OnOffItem* light =
                item && item->regionId == regionId ? regionLight(*item) : nullptr)
            packets.push_back(light->getOnOffCommand(switchOn));
    KnxDevice* mainBoard = building.getDevice();
    if (packets.empty() || !mainBoard) return;
    const COMM_BR_SEND_TELEGRAM command(std::move(packets));
    // The recorder is asked before the router, so a command it takes never reaches the board.
    // Without a main board the method has already returned, so nothing is recorded either.
    if (building.recordsTelegram(command)) return;
    if (CommandRouter* router = building.context ? building.context->router : nullptr)
        router->send(command, mainBoard);
}

} // namespace halvoro
