#pragma once

#include "core/model/item/dynamic/DynamicItemEntry.h"
#include "core/support/JsonValue.h"

namespace halvoro {

// An item's free value for a dynamic property.
struct DynamicPropertyValue : DynamicItemEntry {
    // Any JSON value, unchanged; absent reads as none and is written as null.
    JsonValue value;

    // Throws json::JsonReadError when `json` is not an object; never fails on a value.
    static DynamicPropertyValue fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
