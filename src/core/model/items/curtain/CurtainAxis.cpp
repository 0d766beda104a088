/*
 * Keeps the facts about each curtain axis in one table, searched by name when options are read and
 * indexed by value otherwise.
 */
#include "core/model/items/curtain/CurtainAxis.h"

#include <array>

namespace halvoro {
namespace {

struct AxisEntry {
    CurtainAxis axis;
    const char* name;
    int frames;
    const char* prefix;
};

// Entries must stay in the enum's order, because entryOf uses the enum value as the index.
constexpr std::array<AxisEntry, 4> axes = {{
    {CurtainAxis::horizontal_curtain, "horizontal_curtain", 5, "Curtain_H_"},
    {CurtainAxis::vertical_curtain, "vertical_curtain", 7, "Curtain_V_"},
    {CurtainAxis::horizontal_door, "horizontal_door", 6, "Door_H_"},
    {CurtainAxis::vertical_door, "vertical_door", 6, "Door_V_"},
}};

const AxisEntry& entryOf(CurtainAxis axis) {
    // The checked access throws std::out_of_range for a value outside the table.
    return axes.at(static_cast<std::size_t>(axis));
}

} // namespace

std::optional<CurtainAxis> curtainAxisNamed(std::string_view name) {
    // The match is exact, including case; the caller chooses the fallback.
    for (const AxisEntry& entry : axes)
        if (name == entry.name) return entry.axis;
    return std::nullopt;
}

int curtainAxisFrames(CurtainAxis axis) {
    return entryOf(axis).frames;
}

std::string curtainAxisPicturePrefix(CurtainAxis axis) {
    return entryOf(axis).prefix;
}

} // namespace halvoro
