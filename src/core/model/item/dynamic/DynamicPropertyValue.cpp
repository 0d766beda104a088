/*
 * Adds a free JSON value to the shared entry ids; it is copied without conversion, and an absent
 * key leaves it unset.
 */
#include "core/model/item/dynamic/DynamicPropertyValue.h"

#include "core/support/JsonRead.h"

namespace halvoro {

DynamicPropertyValue DynamicPropertyValue::fromJson(const Json& json) {
    DynamicPropertyValue record{readEntry(json, "dynamic property value"), {}};
    if (const Json* value = json::find(json, "value")) record.value = *value;
    return record;
}

Json DynamicPropertyValue::toJson() const {
    Json json = writeEntry();
    json["value"] = value.orNull();
    return json;
}

} // namespace halvoro
