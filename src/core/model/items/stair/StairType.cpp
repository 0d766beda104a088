/*
 * Translates stair light types to and from their stored names and titles through one table.
 */
#include "core/model/items/stair/StairType.h"

#include <array>

namespace halvoro {
namespace {

struct TypeEntry {
    const char* name;
    const char* title;
};

// The position is the enum value, so the rows must keep the order of `StairType`: "relay" at index
// 2 is `StairType::relay`.
constexpr std::array<TypeEntry, 4> types = {
    {{"rgb", "RGB"}, {"dim", "دیمر"}, {"relay", "رله ای"}, {"single", "تک رنگ"}}};

} // namespace

std::optional<StairType> stairTypeNamed(std::string_view name) {
    for (std::size_t index = 0; index < types.size(); ++index)
        if (name == types[index].name) return static_cast<StairType>(index);
    return std::nullopt;
}

std::string stairTypeName(StairType type) {
    // `at` throws std::out_of_range for a value without a row.
    return types.at(static_cast<std::size_t>(type)).name;
}

std::string stairTypeTitle(StairType type) {
    return types.at(static_cast<std::size_t>(type)).title;
}

} // namespace halvoro
