/*
 * Adds the referenced item's id to the shared entry ids; an unreadable id becomes 0, and no check
 * is made that the item exists.
 */
#include "core/model/item/dynamic/DynamicRefItem.h"

#include "core/model/item/dynamic/LooseJson.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

DynamicRefItem DynamicRefItem::fromJson(const Json& json) {
    DynamicRefItem record{readEntry(json, "dynamic ref item"), 0};
    record.refItemId = loose::integer(json, "ref_item_id");
    return record;
}

Json DynamicRefItem::toJson() const {
    Json json = writeEntry();
    json["ref_item_id"] = refItemId;
    return json;
}

} // namespace halvoro
