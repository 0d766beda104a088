#pragma once

#include "core/model/item/Color.h"
#include "core/support/Json.h"

namespace halvoro {

// A colour as boards take it in maps: {"r", "g", "b"}.
Json rgbJson(const Color& color);

} // namespace halvoro
