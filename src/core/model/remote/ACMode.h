#pragma once

#include <cstddef>
#include <string_view>

namespace halvoro {

// An air conditioner's mode; the index is what "mode" fields store and boards receive.
// (`automatic` stands for the mode named "Auto": `auto` is a keyword.)
enum class ACMode { automatic, cool, dry, fan, heat, unknown };
inline constexpr std::size_t kACModeCount = 6;

// The mode's label.
std::string_view acModeName(ACMode mode);
// The mode's letter in AC code names.
std::string_view acModeShortCode(ACMode mode);
// The mode has codes for 16 to 32 °C, not only the one at 16 °C.
bool acModeTempRange(ACMode mode);

} // namespace halvoro
