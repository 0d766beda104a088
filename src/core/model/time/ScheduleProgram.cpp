#include "core/model/time/ScheduleProgram.h"

#include "core/support/JsonRead.h"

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
    if (value == std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::max();
    return value < 0 ? -value : value;
}

} // namespace

ScheduleProgram ScheduleProgram::fromJson(const Json& map) {
    ScheduleProgram program;
    program.sen = json::requiredInteger(map, "sen");
    program.type = json::requiredInteger(map, "type");
    program.sign = json::requiredInteger(map, "sign");
    program.minutes = json::requiredInteger(map, "minutes");
    program.key = json::requiredInteger(map, "key");
    program.st = json::requiredInteger(map, "st");
    return program;
}

Json ScheduleProgram::toJson() const {
    return Json{{"sen", sen},         {"type", type}, {"sign", sign},
                {"minutes", minutes}, {"key", key},   {"st", st}};
}

std::string ScheduleProgram::getText() {
    minutes = magnitude(minutes);
    std::string text;
    if (type == kClockTime) {
        text += "ساعت " + std::to_string(minutes / 60) + " و " + std::to_string(minutes % 60) +
                " دقیقه ";
    } else {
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
