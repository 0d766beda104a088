/*
 * Names an icon style by its enum index, so the table must keep the enum's order, and builds
 * picture paths: `tv` when on gives "assets/images/ItemViews/tvOn.png".
 */
#include "core/model/item/ItemViews.h"

#include <array>

namespace halvoro {

std::string itemViewName(ItemViews view) {
    static constexpr std::array<const char*, itemViewsCount> names = {
        "chandelier1", "chandelier2", "tableLamp", "deskLamp", "blender",
        "faucet",      "toaster",     "tv",        "iron",     "espresso"};
    return names.at(static_cast<std::size_t>(view));
}

std::string itemViewImage(ItemViews view, bool on) {
    return "assets/images/ItemViews/" + itemViewName(view) + (on ? "On" : "Off") + ".png";
}

} // namespace halvoro
