#pragma once

#include "core/model/item/Color.h"
#include "core/support/Json.h"

#include <string_view>

namespace halvoro {

struct ColorChannels;

// A colour as telegrams carry it, channel by channel.
ColorChannels channelsOf(const Color& color);
// A colour as boards take it in maps: {"r", "g", "b"}.
Json rgbJson(const Color& color);
// The opaque colour of a board's {"r", "g", "b"}, each a required integer. Throws
// json::JsonReadError when one is missing or mistyped.
Color opaqueColorOf(const Json& rgb);
// The same for the object under `key`, which is required.
Color opaqueColorIn(const Json& object, std::string_view key);

} // namespace halvoro
