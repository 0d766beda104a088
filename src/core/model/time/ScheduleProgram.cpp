/*
 * Reads and writes one schedule step as JSON through a shared field list, and describes it in
 * Persian lines. The text starts with either a clock time or an offset from a daily event, chosen
 * by `type`, and goes on with the switch state, the sensor and the key. Unknown codes do not fail:
 * the helpers fall back to a neutral or empty word.
 */
#include "core/model/time/ScheduleProgram.h"

#include "core/support/JsonFields.h"

#include <limits>
#include <string_view>

namespace halvoro {
namespace {

// These lines are shown in Persian whatever the language of the application.
std::string_view signWord(std::int64_t sign) {
    switch (sign) {
    case ScheduleProgram::kAtEvent:
        return "هنگام ";
    case ScheduleProgram::kBeforeEvent:
        return "قبل از ";
    case ScheduleProgram::kAfterEvent:
        return "بعد از ";
    default:
        return " ";
    }
}

std::string_view eventWord(std::int64_t type) {
    switch (type) {
    case ScheduleProgram::kMorningPrayer:
        return "اذان صبح";
    case ScheduleProgram::kSunrise:
        return "طلوع آفتاب";
    case ScheduleProgram::kNoonPrayer:
        return "اذان ظهر";
    case ScheduleProgram::kSunset:
        return "غروب آفتاب";
    case ScheduleProgram::kEveningPrayer:
        return "اذان مغرب";
    default:
        return "";
    }
}

std::string_view activeWord(std::int64_t flag) {
    return flag == 1 ? "فعال" : "غیر فعال";
}

std::int64_t magnitude(std::int64_t value) {
    // The lowest 64-bit value has no positive counterpart, and negating it would overflow, so it
    // becomes the highest one.
    if (value == std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::max();
    return value < 0 ? -value : value;
}

constexpr json::Field<ScheduleProgram> scheduleProgramFields[] = {
    json::field<&ScheduleProgram::sen>("sen", json::required),
    json::field<&ScheduleProgram::type>("type", json::required),
    json::field<&ScheduleProgram::sign>("sign", json::required),
    json::field<&ScheduleProgram::minutes>("minutes", json::required),
    json::field<&ScheduleProgram::key>("key", json::required),
    json::field<&ScheduleProgram::st>("st", json::required),
};

} // namespace

ScheduleProgram ScheduleProgram::fromJson(const Json& map) {
    ScheduleProgram program;
    json::read(map, program, scheduleProgramFields);
    return program;
}

Json ScheduleProgram::toJson() const {
    return json::toJson(*this, scheduleProgramFields);
}

std::string ScheduleProgram::getText() {
    // The result is stored in the field, not just shown, so a later toJson or comparison sees the
    // positive value. This is why the method is not const.
    minutes = magnitude(minutes);
    std::string text;
    if (type == kClockTime) {
        // 450 minutes reads as 7 hours and 30 minutes. Nothing limits the value to one day: 1500
        // reads as 25 and 0.
        text += "ساعت " + std::to_string(minutes / 60) + " و " + std::to_string(minutes % 60) +
                " دقیقه ";
    } else {
        // At the event itself there is no offset, so `minutes` is not shown even when it is
        // non-zero. With 15, kBeforeEvent and kSunset the line says 15 minutes before sunset.
        if (sign != kAtEvent) text += std::to_string(minutes) + " دقیقه ";
        text += signWord(sign);
        text += eventWord(type);
    }
    text += "\n";
    text += "وضعیت : " + std::string(st == 1 ? "روشن" : "خاموش") + "\n";
    text += "سنسور : " + std::string(activeWord(sen)) + "\n";
    text += "کلید تبدیل : " + std::string(activeWord(key)) + "\n";
    return text;
}

} // namespace halvoro
