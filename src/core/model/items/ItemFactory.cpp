/*
 * Builds a building's items from their plain records. The constructor indexes the catalogue by id;
 * `typedItems` then merges dynamic values into the building's own records, turns records into
 * items through `typed`, and adds shared items whose ids are not yet taken. `typed` finds the
 * record's kind and passes the record to the maker at that kind's index. A record whose lookup or
 * making throws is logged and left out, so that the others still load.
 */
#include "core/model/items/ItemFactory.h"

#include "core/model/catalogue/ItemType.h"
#include "core/model/item/ItemKind.h"
#include "core/model/item/dynamic/DynamicList.h"
#include "core/support/AppLogger.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace halvoro {
namespace {

using Maker = std::shared_ptr<Item> (*)(ItemRecord);

// By `ItemTypes` index; null for the kinds that build no item.
#define HALVORO_FACTORY_MAKER(name, Class) &item_makers::name,
#define HALVORO_FACTORY_NO_MAKER(name) nullptr,
constexpr std::array<Maker, itemTypesCount> makers = {
    HALVORO_ITEM_KINDS(HALVORO_FACTORY_MAKER, HALVORO_FACTORY_NO_MAKER)};
#undef HALVORO_FACTORY_NO_MAKER
#undef HALVORO_FACTORY_MAKER

// The items that the building gives a dynamic value of any kind.
std::unordered_set<std::int64_t> itemsWithDynamicValues(const BuildingDynamicOptions& values) {
    std::unordered_set<std::int64_t> ids;
    for (const auto& entry : values.dynamicEnumOptions)
        ids.insert(entry.itemId);
    for (const auto& entry : values.dynamicPropertyValues)
        ids.insert(entry.itemId);
    for (const auto& entry : values.dynamicRefItems)
        ids.insert(entry.itemId);
    return ids;
}

bool hasEmptyObject(const JsonValue& value) {
    return value && value->is_object() && value->empty();
}

} // namespace

std::shared_ptr<Item> makeTypedItem(ItemTypes kind, ItemRecord record) {
    const Maker maker = makers.at(static_cast<std::size_t>(kind));
    return maker ? maker(std::move(record)) : nullptr;
}

ItemFactory::ItemFactory(const std::vector<std::shared_ptr<ItemType>>& itemTypes,
                         const std::vector<DynamicEnum>& dynamicEnums,
                         const std::vector<DynamicProperty>& dynamicProperties)
    : enumsById_(dynamic::indexById(dynamicEnums)),
      propertiesById_(dynamic::indexById(dynamicProperties)) {
    // Only a raw pointer is passed on, so the catalogue entries must outlive its use. For a
    // repeated id the first entry stays, whereas for enums and properties the last does. An
    // unknown name is stored without a kind, so that `typed` can report it by name.
    for (const auto& type : itemTypes)
        if (type)
            kinds_.try_emplace(type->id, CatalogueKind{type.get(), itemTypesNamed(type->name)});
}

std::shared_ptr<Item> ItemFactory::typed(ItemRecord record, std::int64_t buildingId) const {
    // Kept apart because the log line below needs the id after the record may have been moved
    // away.
    const std::int64_t itemId = record.id;
    try {
        record.buildingId = buildingId;
        const auto found = kinds_.find(record.itemTypeId);
        if (found == kinds_.end()) throw std::runtime_error("kind not in the catalogue");
        const auto& [type, kind] = found->second;
        if (!kind) throw std::runtime_error("unknown kind " + type->name);
        return makeTypedItem(*kind, std::move(record));
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("item %1 left out: %2").arg(itemId).arg(error.what()));
        return nullptr;
    }
}

std::vector<std::shared_ptr<Item>> ItemFactory::typedItems(std::int64_t buildingId,
                                                           std::vector<ItemRecord> own,
                                                           const BuildingDynamicOptions& values,
                                                           std::vector<ItemRecord> shared) const {
    const auto withValues = itemsWithDynamicValues(values);
    std::vector<std::shared_ptr<Item>> items;
    items.reserve(own.size() + shared.size());
    for (ItemRecord& record : own) {
        // Most items have no dynamic value: their empty dynamic options merge to nothing.
        if (withValues.contains(record.id) || !hasEmptyObject(record.dynamicOptions)) {
            // Replaces what the record came with: if the building has no value for the item, its
            // dynamic options become an empty object.
            record.dynamicOptions =
                values.buildItemOptions(enumsById_, record.id, record.itemTypeId, propertiesById_);
            record.mergeDynamicOptionsIntoOptions();
        }
        if (auto item = typed(std::move(record), buildingId)) items.push_back(std::move(item));
    }
    if (shared.empty()) return items;
    // The building's own item wins over a shared one with the same id, and the first shared
    // one over later ones.
    std::unordered_set<std::int64_t> ids;
    // Taken from the built items, so an own record that was left out does not block a shared one
    // with its id.
    for (const auto& item : items)
        ids.insert(item->id);
    for (ItemRecord& record : shared) {
        if (ids.contains(record.id)) continue;
        if (auto item = typed(std::move(record), buildingId)) {
            // Added only after a successful build, so a later shared record with this id gets its
            // turn if this one fails.
            ids.insert(item->id);
            items.push_back(std::move(item));
        }
    }
    return items;
}

} // namespace halvoro
