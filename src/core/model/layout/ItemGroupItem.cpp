/*
 * Converts one group membership to and from JSON, with a single field table serving both
 * directions so that the keys read and written agree.
 */
#include "core/model/layout/ItemGroupItem.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// Unlike the group's own table, no entry here is marked required.
constexpr json::Field<ItemGroupItem> itemGroupItemFields[] = {
    json::field<&ItemGroupItem::id>("id"),
    json::field<&ItemGroupItem::itemGroupId>("item_group_id"),
    json::field<&ItemGroupItem::itemId>("item_id"),
    json::flag<&ItemGroupItem::isVisible>("is_visible", json::lenient),
};

} // namespace

std::unique_ptr<ItemGroupItem> ItemGroupItem::fromJson(const Json& json) {
    auto membership = std::make_unique<ItemGroupItem>();
    json::read(json, *membership, itemGroupItemFields);
    return membership;
}

Json ItemGroupItem::toJson() const {
    return json::toJson(*this, itemGroupItemFields);
}

} // namespace halvoro
