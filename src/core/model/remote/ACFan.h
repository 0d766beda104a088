#pragma once

#include <cstddef>
#include <string_view>

namespace halvoro {

// An air conditioner's fan speed; the index is what "fan" fields store and boards receive.
// (`automatic` stands for the speed labelled "Auto": `auto` is a keyword.)
enum class ACFan { automatic, one, two, three };
inline constexpr std::size_t kACFanCount = 4;

std::string_view acFanLabel(ACFan fan);
// The speed's letter in AC code names.
std::string_view acFanShortCode(ACFan fan);

} // namespace halvoro
