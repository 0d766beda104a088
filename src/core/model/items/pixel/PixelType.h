#pragma once

#include <optional>
#include <string_view>

namespace halvoro {

// The output kind of a pixel strip.
enum class PixelType { rgb, dim, relay, singleColor };

// The kind an options "type" names: its exact name, or "single", which also stands for dim.
std::optional<PixelType> pixelTypeNamed(std::string_view name);

} // namespace halvoro
