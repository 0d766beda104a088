#pragma once

#include <QDate>

#include <optional>
#include <string>

namespace halvoro {

// A date on the Persian (Jalali) calendar, the calendar dates are shown in.
struct JalaliDate {
    int year = 0;
    int month = 0;
    int day = 0;

    // None for an invalid date.
    static std::optional<JalaliDate> fromDate(QDate date);
    // An invalid QDate when the parts name no Jalali date (e.g. 30 Esfand of a common year).
    QDate toDate() const;
    // year/month/day without leading zeros, e.g. "1405/9/23".
    std::string toText() const;

    friend bool operator==(const JalaliDate&, const JalaliDate&) = default;
};

} // namespace halvoro
