/*
 * Reads and writes one pair of property id and enum id; an absent or unreadable id becomes 0,
 * while a record that is not an object throws before either is read.
 */
#include "core/model/item/dynamic/DynamicPropertyEnum.h"

#include "core/model/item/dynamic/LooseJson.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

DynamicPropertyEnum DynamicPropertyEnum::fromJson(const Json& json) {
    loose::requireObject(json, "dynamic property enum");
    return {loose::integer(json, "dynamic_property_id"), loose::integer(json, "dynamic_enum_id")};
}

Json DynamicPropertyEnum::toJson() const {
    Json json = Json::object();
    json["dynamic_property_id"] = dynamicPropertyId;
    json["dynamic_enum_id"] = dynamicEnumId;
    return json;
}

} // namespace halvoro
