#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// A panel meter of one electrical quantity (current, voltage or power, AC or DC).
class MultiMeter : public Item, public ShowInRegion {
public:
    explicit MultiMeter(const Item& item);

    // The measured value, scaled by the board ("val").
    double value = 0.0;
    // 0 current, 1 voltage, 2 power.
    std::int64_t type = 0;
    // 0 DC, 1 AC.
    std::int64_t ac = 0;
    // The conversion ratio: `max` of output for `range` of input.
    double range = 1.0;
    double max = 100.0;
    // Upper end of the gauge's scale ("max_display").
    double maxDisplay = 100.0;
    // True until the board first reports the meter.
    bool noUpdateYet = true;

    std::vector<LogTag> logTags() const override;
};

} // namespace halvoro
