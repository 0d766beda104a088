#include "core/model/layout/Region.h"

#include "core/model/building/Building.h"
#include "core/support/JsonRead.h"

namespace halvoro {

namespace {
double requiredNumber(const Json& json, std::string_view key) {
    const Json* value = json::find(json, key);
    if (!value || !value->is_number()) json::wrongType(key, "a number");
    return value->get<double>();
}
} // namespace

std::unique_ptr<Region> Region::fromJson(const Json& json) {
    auto region = std::make_unique<Region>();
    region->id = json::integer(json, "id");
    region->floorId = json::integer(json, "floor_id");
    region->name = json::text(json, "name");
    region->x = requiredNumber(json, "x");
    region->y = requiredNumber(json, "y");
    region->checked = json::boolean(json, "checked");
    return region;
}

Json Region::toJson() const {
    return Json{{"id", id}, {"floor_id", floorId}, {"name", name},      {"x", x},
                {"y", y},   {"checked", checked},  {"allowed", allowed}};
}

std::optional<Color> Region::color(const Building& building) const {
    return building.setting.regionColor(id);
}

} // namespace halvoro
