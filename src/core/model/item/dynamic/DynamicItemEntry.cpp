/*
 * Reads and writes the three ids that per-item records share; a derived record starts from these
 * and adds its own key.
 */
#include "core/model/item/dynamic/DynamicItemEntry.h"

#include "core/model/item/dynamic/LooseJson.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

DynamicItemEntry DynamicItemEntry::readEntry(const Json& json, std::string_view what) {
    // `what` names the kind of record for the error.
    loose::requireObject(json, what);
    return {loose::integer(json, "id"), loose::integer(json, "item_id"),
            loose::integer(json, "dynamic_property_id")};
}

Json DynamicItemEntry::writeEntry() const {
    Json json = Json::object();
    json["id"] = id;
    json["item_id"] = itemId;
    json["dynamic_property_id"] = dynamicPropertyId;
    return json;
}

} // namespace halvoro
