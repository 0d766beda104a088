/*
 * Converts a region to and from JSON and takes its colour from the building's settings, where
 * colours are kept by region id.
 */
#include "core/model/layout/Region.h"

#include "core/model/building/Building.h"
#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// The two directions differ: a region written with "allowed" true and read back starts at false
// until it is computed again. The motion mark has no entry, so it is not written at all.
constexpr json::Field<Region> regionFields[] = {
    json::field<&Region::id>("id"),
    json::field<&Region::floorId>("floor_id"),
    json::field<&Region::name>("name"),
    json::field<&Region::x>("x", json::required),
    json::field<&Region::y>("y", json::required),
    json::field<&Region::checked>("checked"),
    // Worked out from the signed-in member's regions, not taken from the record.
    json::field<&Region::allowed>("allowed", json::writeOnly),
};

} // namespace

std::unique_ptr<Region> Region::fromJson(const Json& json) {
    auto region = std::make_unique<Region>();
    json::read(json, *region, regionFields);
    return region;
}

Json Region::toJson() const {
    return json::toJson(*this, regionFields);
}

std::optional<Color> Region::color(const Building& building) const {
    return building.setting.regionColor(id);
}

} // namespace halvoro
