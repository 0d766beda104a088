/*
 * Words a date relative to a given day; the day is taken in the zone `dateTime` carries, so
 * `today` must be meant in that zone too.
 */
#include "core/model/time/DayText.h"

#include "core/model/time/JalaliDate.h"

namespace halvoro::PublicFunction {

std::string jalaliDateHandller(const QDateTime& dateTime, QDate today) {
    const QDate day = dateTime.date();
    if (day == today) return "امروز";
    if (day == today.addDays(-1)) return "دیروز";
    const auto jalali = JalaliDate::fromDate(day);
    return jalali ? jalali->toText() : std::string();
}

} // namespace halvoro::PublicFunction
