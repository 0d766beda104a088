#pragma once

#include "core/model/item/dynamic/DynamicItemEntry.h"

namespace halvoro {

// An item's choice of a named value (a DynamicEnum) for a dynamic property.
struct DynamicEnumOption : DynamicItemEntry {
    std::int64_t dynamicEnumId = 0;

    // Throws json::JsonReadError when `json` is not an object; never fails on a value.
    static DynamicEnumOption fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
