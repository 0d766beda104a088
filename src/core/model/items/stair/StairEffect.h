#pragma once

#include "core/model/items/pixel/LightEffect.h"

namespace halvoro {

// A stair light's built-in effect.
using StairEffect = LightEffect;

} // namespace halvoro
