/*
 * Reads and writes a floor through one field table, and works out its regions on request. A floor
 * holds no region list: each request goes from the session to the signed-in account, from there to
 * the building, and filters that building's list.
 */
#include "core/model/layout/Floor.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/layout/Region.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "core/support/JsonFields.h"

namespace halvoro {
namespace {

constexpr json::Field<Floor> floorFields[] = {
    json::field<&Floor::id>("id"),
    json::field<&Floor::buildingId>("building_id"),
    json::field<&Floor::name>("name"),
    json::field<&Floor::image>("image"),
};

} // namespace

std::unique_ptr<Floor> Floor::fromJson(const Json& json) {
    auto floor = std::make_unique<Floor>();
    json::read(json, *floor, floorFields);
    return floor;
}

Json Floor::toJson() const {
    return json::toJson(*this, floorFields);
}

std::vector<std::shared_ptr<Region>> Floor::regions() const {
    std::vector<std::shared_ptr<Region>> out;
    // A floor without a session or account gets a null building here, and so an empty result.
    const auto building =
        context && context->auth ? context->auth->findBuilding(buildingId) : nullptr;
    if (!building) return out;
    for (const auto& region : building->regions)
        if (region && region->floorId == id && region->allowed) out.push_back(region);
    return out;
}

} // namespace halvoro
