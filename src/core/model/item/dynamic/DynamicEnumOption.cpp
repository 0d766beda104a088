/*
 * Adds the chosen enum's id to the shared entry keys; `readEntry` runs first because it rejects a
 * record that is not an object.
 */
#include "core/model/item/dynamic/DynamicEnumOption.h"

#include "core/model/item/dynamic/LooseJson.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

DynamicEnumOption DynamicEnumOption::fromJson(const Json& json) {
    DynamicEnumOption record{readEntry(json, "dynamic enum option"), 0};
    record.dynamicEnumId = loose::integer(json, "dynamic_enum_id");
    return record;
}

Json DynamicEnumOption::toJson() const {
    Json json = writeEntry();
    json["dynamic_enum_id"] = dynamicEnumId;
    return json;
}

} // namespace halvoro
