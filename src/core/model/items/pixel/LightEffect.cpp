/*
 * Titles count from 1, so the effect with index 0 is number 1.
 */
#include "core/model/items/pixel/LightEffect.h"

namespace halvoro {

std::string lightEffectTitle(LightEffect effect) {
    return "افکت " + std::to_string(static_cast<int>(effect) + 1);
}

} // namespace halvoro
