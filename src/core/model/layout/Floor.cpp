#include "core/model/layout/Floor.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/layout/Region.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "core/support/JsonRead.h"

namespace halvoro {

std::unique_ptr<Floor> Floor::fromJson(const Json& json) {
    auto floor = std::make_unique<Floor>();
    floor->id = json::integer(json, "id");
    floor->buildingId = json::integer(json, "building_id");
    floor->name = json::text(json, "name");
    floor->image = json::text(json, "image");
    return floor;
}

Json Floor::toJson() const {
    return Json{{"id", id}, {"building_id", buildingId}, {"name", name}, {"image", image}};
}

std::vector<std::shared_ptr<Region>> Floor::regions() const {
    std::vector<std::shared_ptr<Region>> out;
    const auto building =
        context && context->auth ? context->auth->findBuilding(buildingId) : nullptr;
    if (!building) return out;
    for (const auto& region : building->regions)
        if (region && region->floorId == id && region->allowed) out.push_back(region);
    return out;
}

} // namespace halvoro
