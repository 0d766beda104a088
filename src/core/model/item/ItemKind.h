#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ItemKindList.h"
#include "core/model/item/ItemTypes.h"

#include <memory>
#include <type_traits>

namespace halvoro {

#define HALVORO_ITEM_KIND_CLASS(name, Class) class Class;
#define HALVORO_ITEM_KIND_NO_CLASS(name)
HALVORO_ITEM_KINDS(HALVORO_ITEM_KIND_CLASS, HALVORO_ITEM_KIND_NO_CLASS)
#undef HALVORO_ITEM_KIND_NO_CLASS
#undef HALVORO_ITEM_KIND_CLASS

// The class the kind table names for a kind that makes an item.
template <ItemTypes kind> struct ItemKindClass;
#define HALVORO_ITEM_KIND_CLASS_OF(name, Class)                                                    \
    template <> struct ItemKindClass<ItemTypes::name> { using type = Class; };
#define HALVORO_ITEM_KIND_NO_CLASS_OF(name)
HALVORO_ITEM_KINDS(HALVORO_ITEM_KIND_CLASS_OF, HALVORO_ITEM_KIND_NO_CLASS_OF)
#undef HALVORO_ITEM_KIND_NO_CLASS_OF
#undef HALVORO_ITEM_KIND_CLASS_OF

// Each kind's maker, defined in the kind's own .cpp by `HALVORO_ITEM_KIND`: the factory names
// them all through the table, so the linker keeps every one and the factory sees no kind's class.
namespace item_makers {
#define HALVORO_ITEM_KIND_MAKER(name, Class) std::shared_ptr<Item> name(ItemRecord record);
#define HALVORO_ITEM_KIND_NO_MAKER(name)
HALVORO_ITEM_KINDS(HALVORO_ITEM_KIND_MAKER, HALVORO_ITEM_KIND_NO_MAKER)
#undef HALVORO_ITEM_KIND_NO_MAKER
#undef HALVORO_ITEM_KIND_MAKER
} // namespace item_makers

} // namespace halvoro

// Defines the maker of the kind `name` as the class `Class`, which must be the one the kind table
// names; written once in the kind's .cpp, inside namespace halvoro, followed by a semicolon.
#define HALVORO_ITEM_KIND(name, Class)                                                             \
    std::shared_ptr<Item> item_makers::name(ItemRecord record) {                                   \
        return Item::made<Class>(ItemTypes::name, std::move(record));                              \
    }                                                                                              \
    static_assert(std::is_same_v<ItemKindClass<ItemTypes::name>::type, Class>,                     \
                  "the kind table names another class for " #name)
