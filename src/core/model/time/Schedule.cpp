#include "core/model/time/Schedule.h"

#include "core/support/JsonRead.h"

namespace halvoro {
namespace {

const Json& required(const Json& map, std::string_view key, bool (Json::*hasType)() const,
                     std::string_view typeName) {
    const Json* value = json::find(map, key);
    if (!value || !(value->*hasType)()) json::wrongType(key, typeName);
    return *value;
}

} // namespace

Schedule::Schedule(std::optional<std::string> givenName, const QDateTime& now) {
    if (givenName)
        name = std::move(*givenName);
    else
        generateName(now);
}

bool Schedule::runsOn(Qt::DayOfWeek weekday) const {
    // Qt counts Monday 1 ... Sunday 7; the board counts Sunday 0 ... Saturday 6.
    const int bit = int(weekday) % 7;
    return (days >> bit) & 1;
}

std::string Schedule::generateName(const QDateTime& now) {
    const qint64 daysIntoYear = QDate(now.date().year(), 1, 1).daysTo(now.date());
    const int secondOfDay = now.time().msecsSinceStartOfDay() / 1000;
    const std::string second = std::to_string(secondOfDay);
    name = std::to_string(daysIntoYear) + std::string(5 - second.size(), '0') + second;
    isOn = true;
    return name;
}

Schedule Schedule::fromJson(const Json& map) {
    Schedule schedule(std::string{});
    schedule.name = required(map, "name", &Json::is_string, "a text").get<std::string>();
    schedule.days =
        required(map, "days", &Json::is_number_integer, "an integer").get<std::int64_t>();
    schedule.hasNext = required(map, "hasNext", &Json::is_boolean, "a boolean").get<bool>();
    schedule.isOn = required(map, "isOn", &Json::is_boolean, "a boolean").get<bool>();
    schedule.first =
        ScheduleProgram::fromJson(required(map, "first", &Json::is_object, "an object"));
    const Json* next = json::find(map, "next");
    if (schedule.hasNext && next && !next->is_null())
        schedule.next = ScheduleProgram::fromJson(*next);
    return schedule;
}

} // namespace halvoro
