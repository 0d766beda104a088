/*
 * Reads and writes a group's own fields and resolves its members on request. The group stores ids
 * only: the building's membership records say which items belong to it, and the master is then
 * picked from those resolved items.
 */
#include "core/model/layout/ItemGroup.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/ItemGroupItem.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

constexpr json::Field<ItemGroup> itemGroupFields[] = {
    json::field<&ItemGroup::id>("id", json::required),
    json::field<&ItemGroup::name>("name", json::required),
    json::field<&ItemGroup::regionId>("region_id", json::required),
    json::field<&ItemGroup::masterItemId>("master_item_id", json::required),
};

} // namespace

std::unique_ptr<ItemGroup> ItemGroup::fromJson(const Json& json, std::int64_t buildingId) {
    auto group = std::make_unique<ItemGroup>();
    json::read(json, *group, itemGroupFields);
    // The building id is not in the field table, so the caller has to supply it; items() finds the
    // building by it.
    group->buildingId = buildingId;
    return group;
}

Json ItemGroup::toJson() const {
    return json::toJson(*this, itemGroupFields);
}

std::vector<std::shared_ptr<Item>> ItemGroup::items() const {
    std::vector<std::shared_ptr<Item>> out;
    const auto building =
        context && context->auth ? context->auth->findBuilding(buildingId) : nullptr;
    if (!building) return out;
    for (const auto& membership : building->itemGroupItems) {
        if (!membership || membership->itemGroupId != id) continue;
        // The lookup goes by item id, so two memberships naming the same item put it in the result
        // twice.
        if (auto item = building->findItem(membership->itemId)) out.push_back(std::move(item));
    }
    return out;
}

std::shared_ptr<Item> ItemGroup::master() const {
    // Searching the members, not the building, means a master id naming an item outside the group
    // gives null.
    for (auto& item : items())
        if (item->id == masterItemId) return item;
    return nullptr;
}

} // namespace halvoro
