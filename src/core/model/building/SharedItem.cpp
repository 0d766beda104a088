/*
 * Reads and writes a shared item through one table that ties each member to its JSON key, so both
 * directions agree on the names.
 */
#include "core/model/building/SharedItem.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// A new member must be listed here, or it is neither read nor written. No key is marked required,
// not even "id".
constexpr json::Field<SharedItem> sharedItemFields[] = {
    json::field<&SharedItem::id>("id"),
    json::field<&SharedItem::destRegionId>("dest_region_id"),
    json::field<&SharedItem::itemId>("item_id"),
    json::field<&SharedItem::buildingId>("building_id"),
    json::field<&SharedItem::itemTypeId>("item_type_id"),
    json::field<&SharedItem::deviceId>("device_id"),
    json::field<&SharedItem::itemOn>("item_on"),
    json::field<&SharedItem::srcBuildingName>("src_building_name"),
    json::field<&SharedItem::name>("name"),
};

} // namespace

std::unique_ptr<SharedItem> SharedItem::fromJson(const Json& json) {
    auto shared = std::make_unique<SharedItem>();
    json::read(json, *shared, sharedItemFields);
    return shared;
}

Json SharedItem::toJson() const {
    return json::toJson(*this, sharedItemFields);
}

} // namespace halvoro
