/*
 * Keeps a duration as parts and as a total, and spells it out in words. The two forms are not
 * linked: after a change to one, the matching convert method has to be called to update the other.
 * Spelling out starts from the total, so parts changed without convertToMilliseconds are
 * overwritten.
 */
#include "core/model/time/Time.h"

#include <array>
#include <string_view>

namespace halvoro {
namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// The remainder from 0 up to the divisor less one, whatever the sign of the value.
std::int64_t floorMod(std::int64_t value, std::int64_t divisor) {
    // C++ remainders take the sign of the value: -1 % 1000 is -1, which becomes 999 here.
    const std::int64_t rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

} // namespace

Time::Time(const TimeParts& parts) : TimeParts(parts) {
    if (milliseconds != 0)
        convertFromMilliseconds();
    else
        convertToMilliseconds();
}

std::int64_t Time::convertToMilliseconds() {
    // Parts may exceed their usual range: 90 minutes give 5400000, and converting back turns them
    // into 1 hour and 30 minutes.
    milliseconds = ms + s * kSecond + m * kMinute + h * kHour + day * kDay;
    return milliseconds;
}

void Time::convertFromMilliseconds() {
    // 93784005 gives 1 day, 2 hours, 3 minutes, 4 seconds and 5 milliseconds.
    day = milliseconds / kDay;
    h = floorMod(milliseconds, kDay) / kHour;
    m = floorMod(milliseconds, kHour) / kMinute;
    s = floorMod(milliseconds, kMinute) / kSecond;
    ms = floorMod(milliseconds, kSecond);
}

std::string Time::getTimeString(const TimeTextOptions& options, const AppLocalizations& texts) {
    convertFromMilliseconds();
    if (milliseconds < 1) {
        if (options.zero) return *options.zero;
        return "0 " + std::string(texts.millisecond());
    }

    const std::string_view conjunction = texts.conjunction();
    const std::array<std::pair<std::int64_t, std::string_view>, 5> parts{{
        {day, texts.day()},
        {h, texts.hour()},
        {m, texts.minute()},
        {s, texts.second()},
        {ms, texts.millisecond()},
    }};
    std::string text = options.before.value_or(std::string());
    for (const auto& [value, word] : parts) {
        if (value == 0) continue;
        text += std::to_string(value);
        text += ' ';
        text += word;
        text += ' ';
        text += conjunction;
        text += ' ';
    }
    // Drop the conjunction after the last part, keeping the space before it.
    return text.substr(0, text.rfind(conjunction));
}

} // namespace halvoro
