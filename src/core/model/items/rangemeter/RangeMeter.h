#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A distance sensor that drives an output inside a window of distances.
class RangeMeter : public Item {
public:
    explicit RangeMeter(const Item& item);

    // Last measured distance in centimetres.
    std::int64_t distance = 0;
    // The board determines the distance itself; the window is not used.
    bool autoDistance = false;
    // The window, in centimetres.
    std::int64_t max = 0;
    std::int64_t min = 0;
    bool output = true;
    // Delay before the output acts, in milliseconds.
    std::int64_t timeout = 0;
};

} // namespace halvoro
