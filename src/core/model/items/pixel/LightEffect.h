#pragma once

#include <string>

namespace halvoro {

// The built-in effects of pixel strips and stair lights; on the wire an effect is its index.
enum class LightEffect {
    effect1,
    effect2,
    effect3,
    effect4,
    effect5,
    effect6,
    effect7,
    effect8,
    effect9,
    effect10,
    effect11,
    effect12,
    effect13,
    effect14,
    effect15,
    effect16,
    effect17,
    effect18,
    effect19,
    effect20,
};

inline constexpr int lightEffectCount = 20;

// "افکت N", shown in every language.
std::string lightEffectTitle(LightEffect effect);

} // namespace halvoro
