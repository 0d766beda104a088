/*
 * Builds a range meter's settings telegram, passing both real bounds through truncated() so that
 * they leave as integers.
 */
#include "core/protocol/telegram/RANGE_METER_UPDATE_OPTIONS.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvoro {

std::int64_t RANGE_METER_UPDATE_OPTIONS::truncated(double value) {
    // Converting NaN or an out-of-range real to an integer is undefined.
    if (std::isnan(value)) return 0;
    using Limits = std::numeric_limits<std::int32_t>;
    // trunc() drops the fraction first: 12.9 gives 12 and -12.9 gives -12. The clamp then holds
    // 3e9, or infinity, at 2147483647, so the cast gets a value it can represent.
    return static_cast<std::int64_t>(
        std::clamp(std::trunc(value), double(Limits::min()), double(Limits::max())));
}

RANGE_METER_UPDATE_OPTIONS::RANGE_METER_UPDATE_OPTIONS(std::int64_t itemId, double min, double max,
                                                       bool automatic, bool output,
                                                       std::int64_t timeout)
    : TelegramCommand(itemId, TelegramCommandTypes::UPDATE_SETTINGS,
                      {{"min", truncated(min)},
                       {"max", truncated(max)},
                       {"auto", automatic},
                       {"output", output},
                       {"timeout", timeout}}) {}

} // namespace halvoro
