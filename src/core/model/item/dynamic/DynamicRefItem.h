#pragma once

#include "core/model/item/dynamic/DynamicItemEntry.h"

namespace halvoro {

// An item's reference to another item of the building for a dynamic property.
struct DynamicRefItem : DynamicItemEntry {
    std::int64_t refItemId = 0;

    // Throws json::JsonReadError when `json` is not an object; never fails on a value.
    static DynamicRefItem fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
