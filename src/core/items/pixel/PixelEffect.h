#pragma once

#include "core/items/pixel/LightEffect.h"

namespace halvoro {

// A pixel strip's built-in effect.
using PixelEffect = LightEffect;

} // namespace halvoro
