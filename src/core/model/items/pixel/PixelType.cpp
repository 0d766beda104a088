/*
 * Maps an options text to a strip kind by exact, case-sensitive comparison; "RGB" or an empty text
 * gives `nullopt`.
 */
#include "core/model/items/pixel/PixelType.h"

namespace halvoro {

std::optional<PixelType> pixelTypeNamed(std::string_view name) {
    if (name == "rgb") return PixelType::rgb;
    if (name == "dim" || name == "single") return PixelType::dim;
    if (name == "relay") return PixelType::relay;
    if (name == "singleColor") return PixelType::singleColor;
    return std::nullopt;
}

} // namespace halvoro
