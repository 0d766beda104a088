#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace halvoro {

// Enums stored by name (in records and server replies): each keeps its names in one table in
// declaration order, and these two read the table both ways.
template <typename Enum, std::size_t Count>
std::string_view enumName(const std::array<std::string_view, Count>& names, Enum value) {
    return names.at(static_cast<std::size_t>(value));
}

// The value whose name equals `name` exactly; none for any other text.
template <typename Enum, std::size_t Count>
std::optional<Enum> enumNamed(const std::array<std::string_view, Count>& names,
                              std::string_view name) {
    for (std::size_t index = 0; index < Count; ++index)
        if (names[index] == name) return static_cast<Enum>(index);
    return std::nullopt;
}

} // namespace halvoro
