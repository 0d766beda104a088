/*
 * Builds, names and reads the timer schedule of a light. A schedule made without a name derives
 * one from the current moment, while reading takes the name from the JSON.
 */
#include "core/model/time/Schedule.h"

#include "core/support/JsonFields.h"

namespace halvoro {
namespace {

constexpr json::Field<Schedule> scheduleFields[] = {
    json::field<&Schedule::name>("name", json::required),
    json::field<&Schedule::days>("days", json::required),
    json::field<&Schedule::hasNext>("hasNext", json::required),
    json::field<&Schedule::isOn>("isOn", json::required),
    json::field<&Schedule::first>("first", json::required),
};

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
    // Sunday gives 7 % 7 = 0 and Saturday 6, so `days` = 65 (binary 1000001) runs on just these
    // two.
    return (days >> bit) & 1;
}

std::string Schedule::generateName(const QDateTime& now) {
    const qint64 daysIntoYear = QDate(now.date().year(), 1, 1).daysTo(now.date());
    const int secondOfDay = now.time().msecsSinceStartOfDay() / 1000;
    const std::string second = std::to_string(secondOfDay);
    // The second of the day is at most 86399, so the padding count never drops below 0. 2 January
    // at 00:00:23 gives "1", "000" and "23": "100023".
    name = std::to_string(daysIntoYear) + std::string(5 - second.size(), '0') + second;
    isOn = true;
    return name;
}

Schedule Schedule::fromJson(const Json& map) {
    // An empty text still counts as a given name, so the constructor generates none and leaves the
    // schedule disabled until the fields are read.
    Schedule schedule(std::string{});
    json::read(map, schedule, scheduleFields);
    // The second program is looked at only when the schedule says it has one.
    const Json* next = json::find(map, "next");
    if (schedule.hasNext && next && !next->is_null())
        schedule.next = ScheduleProgram::fromJson(*next);
    return schedule;
}

} // namespace halvoro
