#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

// The output kind of a stair light; the options store its name.
enum class StairType { rgb, dim, relay, single };

// The kind whose name is exactly `name`, or none.
std::optional<StairType> stairTypeNamed(std::string_view name);
// The name the options store ("rgb", "dim", "relay", "single").
std::string stairTypeName(StairType type);
// The title shown in every language ("RGB", "دیمر", "رله ای", "تک رنگ").
std::string stairTypeTitle(StairType type);

} // namespace halvoro
