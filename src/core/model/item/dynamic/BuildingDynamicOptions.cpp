/*
 * Reads and writes a building's three lists of dynamic values, and gathers those of one item into
 * a single options object. The lists mix the entries of different items, so a gathering scans all
 * three and looks up the property of each matching entry in the index passed in. Nothing is
 * cached: a change to the public lists shows at the next call.
 */
#include "core/model/item/dynamic/BuildingDynamicOptions.h"

#include "core/model/item/dynamic/DynamicList.h"

namespace halvoro {

BuildingDynamicOptions::BuildingDynamicOptions(std::vector<DynamicEnumOption> enumOptions,
                                               std::vector<DynamicPropertyValue> propertyValues,
                                               std::vector<DynamicRefItem> refItems)
    : dynamicEnumOptions(std::move(enumOptions)), dynamicPropertyValues(std::move(propertyValues)),
      dynamicRefItems(std::move(refItems)) {}

BuildingDynamicOptions BuildingDynamicOptions::fromJson(const Json& json) {
    if (json.is_null()) return BuildingDynamicOptions();
    if (!json.is_object()) json::wrongType("dynamicOptions", "an object");
    return BuildingDynamicOptions(
        dynamic::readList<DynamicEnumOption>(json, "dynamicEnumOptions"),
        dynamic::readList<DynamicPropertyValue>(json, "dynamicPropertyValues"),
        dynamic::readList<DynamicRefItem>(json, "dynamicRefItems"));
}

Json BuildingDynamicOptions::toJson() const {
    Json json = Json::object();
    json["dynamicEnumOptions"] = dynamic::writeList(dynamicEnumOptions);
    json["dynamicPropertyValues"] = dynamic::writeList(dynamicPropertyValues);
    json["dynamicRefItems"] = dynamic::writeList(dynamicRefItems);
    return json;
}

Json BuildingDynamicOptions::buildItemOptions(const DynamicEnumsById& enumsById,
                                              std::int64_t itemId, std::int64_t itemTypeId,
                                              const DynamicPropertiesById& propertiesById) const {
    Json options = Json::object();
    // The kind check keeps out a property defined for kind 3 when the item is of kind 5. Assigning
    // by key lets a later value replace an earlier one, so the order of the three loops below is
    // the precedence.
    const auto addValue = [&](std::int64_t propertyId, Json value) {
        const auto property = propertiesById.find(propertyId);
        if (property == propertiesById.end() || property->second.itemTypeId != itemTypeId) return;
        options[property->second.optionKey()] = std::move(value);
    };
    for (const DynamicEnumOption& choice : dynamicEnumOptions) {
        if (choice.itemId != itemId) continue;
        const auto named = enumsById.find(choice.dynamicEnumId);
        addValue(choice.dynamicPropertyId,
                 named == enumsById.end() ? Json(choice.dynamicEnumId) : Json(named->second.name));
    }
    // An entry without a value still counts: it stores null, which replaces an enum choice under
    // the same key.
    for (const DynamicPropertyValue& free : dynamicPropertyValues)
        if (free.itemId == itemId) addValue(free.dynamicPropertyId, free.value.orNull());
    for (const DynamicRefItem& reference : dynamicRefItems)
        if (reference.itemId == itemId)
            addValue(reference.dynamicPropertyId, Json(reference.refItemId));
    return options;
}

} // namespace halvoro
