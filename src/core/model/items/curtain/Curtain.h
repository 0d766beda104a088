#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/curtain/CurtainAxis.h"

namespace halvoro {

// A motorised curtain, shutter or door; its tile animates while the motor runs.
class Curtain : public Item, public ShowInRegion {
public:
    // Reads the axis from the options' "type" and the travel time from "timer".
    explicit Curtain(const Item& item);

    // The motor state last reported: 1 closing, 2 opening, anything else stopped.
    std::int64_t state = 0;
    CurtainAxis axis = CurtainAxis::vertical_door;
    // The picture shown, 1 to the axis's frame count.
    int frame = 0;
    // Milliseconds between two pictures of the animation.
    std::int64_t framePeriodMs = 1000;

    // {"open", "timer"} as the server gave them; an empty object without options.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
