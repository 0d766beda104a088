/*
 * Reads and writes one property definition, and gives the key its values are stored under.
 */
#include "core/model/item/dynamic/DynamicProperty.h"

#include "core/model/item/dynamic/LooseJson.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

DynamicProperty DynamicProperty::fromJson(const Json& json) {
    loose::requireObject(json, "dynamic property");
    return {loose::integer(json, "id"), loose::integer(json, "item_type_id"),
            loose::text(json, "name"), loose::text(json, "fa_name"), loose::text(json, "type")};
}

Json DynamicProperty::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["item_type_id"] = itemTypeId;
    json["name"] = name;
    json["fa_name"] = faName;
    json["type"] = type;
    return json;
}

// Without a name, id 7 gives the key "7"; under one empty key, the values of unnamed properties
// would overwrite one another.
std::string DynamicProperty::optionKey() const {
    return name.empty() ? std::to_string(id) : name;
}

} // namespace halvoro
