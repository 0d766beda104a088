#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <string_view>

namespace halvoro {

// What every per-item value of a dynamic property starts with: its own id, the item that has
// the value and the property it is for.
struct DynamicItemEntry {
    std::int64_t id = 0;
    std::int64_t itemId = 0;
    std::int64_t dynamicPropertyId = 0;

protected:
    // Reads the three keys; throws json::JsonReadError when `json` is not an object.
    static DynamicItemEntry readEntry(const Json& json, std::string_view what);
    // An object with "id", "item_id" and "dynamic_property_id", in that order.
    Json writeEntry() const;
};

} // namespace halvoro
