/*
 * Converts between an item kind and its name through one table, expanded from the same kind list
 * as the enum, so that a kind's value is its index in the table.
 */
#include "core/model/item/ItemTypes.h"

#include <algorithm>
#include <array>

namespace halvoro {
namespace {

#define HALVORO_ITEM_TYPES_NAME(name) #name,
#define HALVORO_ITEM_TYPES_KIND_NAME(name, Class) #name,
constexpr std::array<const char*, itemTypesCount> names = {
    HALVORO_ITEM_KINDS(HALVORO_ITEM_TYPES_KIND_NAME, HALVORO_ITEM_TYPES_NAME)};
#undef HALVORO_ITEM_TYPES_KIND_NAME
#undef HALVORO_ITEM_TYPES_NAME

// Folds only A to Z and needs equal lengths: "lamp" matches "LAMP" but not "lamps", and other
// bytes compare as they are.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::string itemTypesName(ItemTypes kind) {
    return names.at(static_cast<std::size_t>(kind));
}

std::optional<ItemTypes> itemTypesNamed(std::string_view name) {
    for (std::size_t index = 0; index < names.size(); ++index)
        if (equalIgnoringCase(name, names[index])) return static_cast<ItemTypes>(index);
    return std::nullopt;
}

} // namespace halvoro
