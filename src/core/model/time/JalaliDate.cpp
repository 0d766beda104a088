/*
 * Converts between QDate and Jalali year, month and day with Qt's own calendar, and formats the
 * parts as text. Both conversions share one calendar object, built on first use and kept until the
 * program ends.
 */
#include "core/model/time/JalaliDate.h"

#include <QCalendar>

namespace halvoro {
namespace {

const QCalendar& jalali() {
    static const QCalendar calendar(QCalendar::System::Jalali);
    return calendar;
}

} // namespace

std::optional<JalaliDate> JalaliDate::fromDate(QDate date) {
    const QCalendar::YearMonthDay parts = jalali().partsFromDate(date);
    if (!parts.isValid()) return std::nullopt;
    return JalaliDate{parts.year, parts.month, parts.day};
}

QDate JalaliDate::toDate() const {
    return jalali().dateFromParts(year, month, day);
}

std::string JalaliDate::toText() const {
    return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
}

} // namespace halvoro
