#pragma once

#include "core/model/item/ItemRecord.h"
#include "core/model/item/ItemTypes.h"
#include "core/model/item/dynamic/BuildingDynamicOptions.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace halvoro {

class Item;
class ItemType;

// The typed item of `kind` made from `record` through its class's constructor; null for the
// kinds that build no item (nan0, touchPanelDeprecated, signal, iotLogger, iotGateway, pump,
// valve). Throws when the class's constructor fails on the item's options.
std::shared_ptr<Item> makeTypedItem(ItemTypes kind, ItemRecord record);

// Builds a building's items from their records, each once and as its kind: a kind reads its
// options as it is made, so the record's dynamic values are filled in first.
class ItemFactory {
public:
    // Kinds by `itemTypes`, dynamic values by the dynamic enums and properties of the same
    // account; the factory reads them where they are, so it must not outlive them.
    explicit ItemFactory(const std::vector<std::shared_ptr<ItemType>>& itemTypes,
                         const std::vector<DynamicEnum>& dynamicEnums = {},
                         const std::vector<DynamicProperty>& dynamicProperties = {});

    // The typed items of building `buildingId`: its `own` records in order, given the dynamic
    // values `values` holds for them, then the `shared` ones whose id no item before has. A
    // record that cannot be typed is left out, and said so in the log.
    std::vector<std::shared_ptr<Item>> typedItems(std::int64_t buildingId,
                                                  std::vector<ItemRecord> own,
                                                  const BuildingDynamicOptions& values,
                                                  std::vector<ItemRecord> shared = {}) const;

private:
    // A catalogue entry and the kind its name gives (none for a name this client does not know).
    struct CatalogueKind {
        const ItemType* type;
        std::optional<ItemTypes> kind;
    };

    // Null when the kind builds no item or the record cannot be typed.
    std::shared_ptr<Item> typed(ItemRecord record, std::int64_t buildingId) const;

    // Each catalogue entry's kind by its id, the first entry of an id winning: named once per
    // account, not once per item of a building of thousands.
    std::unordered_map<std::int64_t, CatalogueKind> kinds_;
    DynamicEnumsById enumsById_;
    DynamicPropertiesById propertiesById_;
};

} // namespace halvoro
