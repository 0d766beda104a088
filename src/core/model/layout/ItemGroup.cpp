#include "core/model/layout/ItemGroup.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/ItemGroupItem.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "core/support/JsonRead.h"

namespace halvoro {

std::unique_ptr<ItemGroup> ItemGroup::fromJson(const Json& json, std::int64_t buildingId) {
    auto group = std::make_unique<ItemGroup>();
    group->id = json::requiredInteger(json, "id");
    group->name = json::requiredText(json, "name");
    group->regionId = json::requiredInteger(json, "region_id");
    group->masterItemId = json::requiredInteger(json, "master_item_id");
    group->buildingId = buildingId;
    return group;
}

Json ItemGroup::toJson() const {
    return Json{
        {"id", id}, {"name", name}, {"region_id", regionId}, {"master_item_id", masterItemId}};
}

std::vector<std::shared_ptr<Item>> ItemGroup::items() const {
    std::vector<std::shared_ptr<Item>> out;
    const auto building =
        context && context->auth ? context->auth->findBuilding(buildingId) : nullptr;
    if (!building) return out;
    for (const auto& membership : building->itemGroupItems) {
        if (!membership || membership->itemGroupId != id) continue;
        if (auto item = building->findItem(membership->itemId)) out.push_back(std::move(item));
    }
    return out;
}

std::shared_ptr<Item> ItemGroup::master() const {
    for (auto& item : items())
        if (item->id == masterItemId) return item;
    return nullptr;
}

} // namespace halvoro
