#include "core/model/layout/ItemGroupItem.h"

#include "core/support/JsonRead.h"

namespace halvoro {

std::unique_ptr<ItemGroupItem> ItemGroupItem::fromJson(const Json& json) {
    auto membership = std::make_unique<ItemGroupItem>();
    membership->id = json::integer(json, "id");
    membership->itemGroupId = json::integer(json, "item_group_id");
    membership->itemId = json::integer(json, "item_id");
    membership->isVisible = json::isIntegerOne(json, "is_visible");
    return membership;
}

Json ItemGroupItem::toJson() const {
    return Json{{"id", id},
                {"item_group_id", itemGroupId},
                {"item_id", itemId},
                {"is_visible", isVisible ? 1 : 0}};
}

} // namespace halvoro
