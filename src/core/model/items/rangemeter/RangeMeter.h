#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// A distance sensor that drives an output inside a window of distances.
class RangeMeter : public Item, public ShowInRegion {
public:
    explicit RangeMeter(ItemRecord item);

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

    // Reads "distance", "max", "min" (whole numbers), "output" (a boolean) and "timeout" (whole)
    // in that order, each when present: a mistyped one ends the report without a redraw. Then
    // "auto": null is false, a boolean is taken and anything else passed over.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // Sends the whole set; the slider's window goes truncated to whole centimetres. The fields
    // follow the board's report.
    void sendOptionsCommand(bool automatic, bool outputOn, std::int64_t timeoutMs, double minCm,
                            double maxCm) const;
};

} // namespace halvoro
