#pragma once

#include <QDate>
#include <QDateTime>

#include <string>

namespace halvoro::PublicFunction {

// "امروز" (today) or "دیروز" (yesterday) when the day of `dateTime` is `today` or the day before,
// otherwise its Jalali date as year/month/day without leading zeros.
std::string jalaliDateHandller(const QDateTime& dateTime, QDate today);

} // namespace halvoro::PublicFunction
