#include "core/model/building/SharedItem.h"

#include "core/support/JsonRead.h"

namespace halvoro {

std::unique_ptr<SharedItem> SharedItem::fromJson(const Json& json) {
    auto shared = std::make_unique<SharedItem>();
    shared->id = json::integer(json, "id");
    shared->itemId = json::integer(json, "item_id");
    shared->buildingId = json::integer(json, "building_id");
    shared->destRegionId = json::integer(json, "dest_region_id");
    shared->itemTypeId = json::integer(json, "item_type_id");
    shared->deviceId = json::integer(json, "device_id");
    shared->itemOn = json::integer(json, "item_on");
    shared->srcBuildingName = json::text(json, "src_building_name");
    shared->name = json::text(json, "name");
    return shared;
}

Json SharedItem::toJson() const {
    return Json{{"id", id},
                {"dest_region_id", destRegionId},
                {"item_id", itemId},
                {"building_id", buildingId},
                {"item_type_id", itemTypeId},
                {"device_id", deviceId},
                {"item_on", itemOn},
                {"src_building_name", srcBuildingName},
                {"name", name}};
}

} // namespace halvoro
