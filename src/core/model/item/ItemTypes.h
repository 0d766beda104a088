#pragma once

#include "core/model/item/ItemKindList.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

// The item kinds. A catalogue entry's name picks its kind, ignoring letter case; the index is
// fixed by the server's numbering.
enum class ItemTypes {
#define HALVORO_ITEM_TYPES_VALUE(name) name,
#define HALVORO_ITEM_TYPES_KIND_VALUE(name, Class) name,
    HALVORO_ITEM_KINDS(HALVORO_ITEM_TYPES_KIND_VALUE, HALVORO_ITEM_TYPES_VALUE)
#undef HALVORO_ITEM_TYPES_KIND_VALUE
#undef HALVORO_ITEM_TYPES_VALUE
};

#define HALVORO_ITEM_TYPES_ONE(name) +1
#define HALVORO_ITEM_TYPES_KIND_ONE(name, Class) +1
inline constexpr std::size_t itemTypesCount =
    0 HALVORO_ITEM_KINDS(HALVORO_ITEM_TYPES_KIND_ONE, HALVORO_ITEM_TYPES_ONE);
#undef HALVORO_ITEM_TYPES_KIND_ONE
#undef HALVORO_ITEM_TYPES_ONE

std::string itemTypesName(ItemTypes kind);
// The kind whose name equals `name` in any letter case, or none.
std::optional<ItemTypes> itemTypesNamed(std::string_view name);

} // namespace halvoro
