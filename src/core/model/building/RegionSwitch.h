#pragma once

#include <cstdint>

namespace halvoro {

class Building;

// The region dialog's all-on and all-off: one command to the building's main board whose packets
// are the on/off telegrams of every light of the region that follows it
// (`OnOffItem::followsRegionSwitch`: switched, dimmable, tunable-white and RGB lights; fans stay
// as they are), in the building's item order. Nothing is sent when the region has no
// such light or the building no main board.
void switchRegionLights(const Building& building, std::int64_t regionId, bool switchOn);

} // namespace halvoro
