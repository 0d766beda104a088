#pragma once

#include "core/model/items/pixel/LightEffect.h"

namespace halvoro {

// A pixel strip's built-in effect.
using PixelEffect = LightEffect;

} // namespace halvoro
