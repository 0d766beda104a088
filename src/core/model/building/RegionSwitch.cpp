#include "core/model/building/RegionSwitch.h"

#include "core/model/board/CommandRouter.h"
#include "core/model/building/Building.h"
#include "core/model/items/dimmer/Dimmer.h"
#include "core/model/items/newlight/NewLight.h"
#include "core/model/items/rgb/Rgb.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"

namespace halvoro {
namespace {

const OnOffItem* regionLight(const Item& item) {
    if (dynamic_cast<const Swl*>(&item) || dynamic_cast<const Dimmer*>(&item) ||
        dynamic_cast<const NewLight*>(&item) || dynamic_cast<const Rgb*>(&item))
        return static_cast<const OnOffItem*>(&item);
    return nullptr;
}

} // namespace

void switchRegionLights(const Building& building, std::int64_t regionId, bool switchOn) {
    std::vector<Json> packets;
    for (const auto& item : building.items())
        if (const OnOffItem* light =
                item && item->regionId == regionId ? regionLight(*item) : nullptr)
            packets.push_back(light->getOnOffCommand(switchOn));
    KnxDevice* mainBoard = building.getDevice();
    CommandRouter* router = building.context ? building.context->router : nullptr;
    if (packets.empty() || !mainBoard || !router) return;
    router->send(COMM_BR_SEND_TELEGRAM(std::move(packets)), mainBoard);
}

} // namespace halvoro
