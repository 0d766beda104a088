#pragma once

#include "core/model/item/dynamic/DynamicEnum.h"
#include "core/model/item/dynamic/DynamicEnumOption.h"
#include "core/model/item/dynamic/DynamicProperty.h"
#include "core/model/item/dynamic/DynamicPropertyValue.h"
#include "core/model/item/dynamic/DynamicRefItem.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace halvoro {

using DynamicPropertiesById = std::unordered_map<std::int64_t, DynamicProperty>;
using DynamicEnumsById = std::unordered_map<std::int64_t, DynamicEnum>;

// A building's values of the server's dynamic item properties (its "dynamicOptions").
class BuildingDynamicOptions {
public:
    explicit BuildingDynamicOptions(std::vector<DynamicEnumOption> enumOptions = {},
                                    std::vector<DynamicPropertyValue> propertyValues = {},
                                    std::vector<DynamicRefItem> refItems = {});

    // Null gives three empty lists. Throws json::JsonReadError for a value that is neither an
    // object nor null, a list key present with a non-list (null included), or a list element
    // that is not an object.
    static BuildingDynamicOptions fromJson(const Json& json);
    Json toJson() const;

    // The dynamic options of one item: property option key -> value. For one property a
    // referenced item wins over a free value, a free value over an enum choice, and within one
    // list a later entry over an earlier one. Values for unknown properties or for properties
    // of another item kind are skipped; an enum id missing from `enumsById` stands for itself.
    Json buildItemOptions(const DynamicEnumsById& enumsById, std::int64_t itemId,
                          std::int64_t itemTypeId,
                          const DynamicPropertiesById& propertiesById) const;

    std::vector<DynamicEnumOption> dynamicEnumOptions;
    std::vector<DynamicPropertyValue> dynamicPropertyValues;
    std::vector<DynamicRefItem> dynamicRefItems;
};

} // namespace halvoro
