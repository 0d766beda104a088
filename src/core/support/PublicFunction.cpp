/*
 * Makes short random texts and formats a count of seconds as timer text.
 */
#include "core/support/PublicFunction.h"

#include <algorithm>

namespace halvoro::PublicFunction {

std::string getRandomString(QRandomGenerator& random) {
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += kRandomCharacters[random.bounded(quint32(kRandomCharacters.size()))];
    return text;
}

std::string secondToTimerString(std::int64_t seconds) {
    // Clamped before the split, as / and % would carry the minus sign into both parts.
    seconds = std::max<std::int64_t>(seconds, 0);
    const auto twoDigits = [](std::int64_t value) {
        return (value < 10 ? "0" : "") + std::to_string(value);
    };
    // Minutes never roll over into hours: 3661 gives "61:01".
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

} // namespace halvoro::PublicFunction
