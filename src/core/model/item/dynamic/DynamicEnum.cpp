/*
 * Reads and writes one named value of a dynamic property.
 */
#include "core/model/item/dynamic/DynamicEnum.h"

#include "core/model/item/dynamic/LooseJson.h"
#include "core/support/JsonRead.h"

namespace halvoro {

DynamicEnum DynamicEnum::fromJson(const Json& json) {
    loose::requireObject(json, "dynamic enum");
    DynamicEnum record{loose::integer(json, "id"), loose::text(json, "name"), {}};
    // Copied only when the key is there; otherwise `value` stays none, and `toJson` still writes
    // the key.
    if (const Json* value = json::find(json, "value")) record.value = *value;
    return record;
}

Json DynamicEnum::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["name"] = name;
    json["value"] = value.orNull();
    return json;
}

} // namespace halvoro
