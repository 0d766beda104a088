#pragma once

#include <string>

namespace halvoro {

// The icon styles a user may give an item (kept per item in the building's display settings by
// index, so the order is fixed).
enum class ItemViews {
    chandelier1,
    chandelier2,
    tableLamp,
    deskLamp,
    blender,
    faucet,
    toaster,
    tv,
    iron,
    espresso,
};

inline constexpr int itemViewsCount = 10;

std::string itemViewName(ItemViews view);
// The picture asset of the style in its on or off look.
std::string itemViewImage(ItemViews view, bool on);

} // namespace halvoro
