#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Sets a range meter's range and how it switches its output.
class RANGE_METER_UPDATE_OPTIONS : public TelegramCommand {
public:
    // `min` and `max` come from a slider and go truncated to whole numbers.
    RANGE_METER_UPDATE_OPTIONS(std::int64_t itemId, double min, double max, bool automatic,
                               bool output, std::int64_t timeout);

    // Towards zero, within a board's 32-bit integers; NaN is 0.
    static std::int64_t truncated(double value);
};

} // namespace halvoro
