/*
 * Checks the text for a day as seen from another: a word for the same day, another for the day
 * before, and the unpadded Jalali date for the other days tested, tomorrow included. The reference
 * day is passed in, so the results do not depend on when the tests run.
 */
#include "core/model/time/DayText.h"

#include <gtest/gtest.h>

using namespace halvoro;

TEST(DayText, TodayYesterdayOrTheJalaliDate) {
    const QDate today(2026, 12, 15);
    const std::pair<QDateTime, const char*> cases[] = {
        {QDateTime(today, QTime(0, 0)), "امروز"},
        {QDateTime(today, QTime(23, 59)), "امروز"},
        {QDateTime(QDate(2026, 12, 14), QTime(12, 0)), "دیروز"},
        {QDateTime(QDate(2026, 12, 13), QTime(23, 59)), "1405/9/22"},
        {QDateTime(QDate(2026, 12, 16), QTime(8, 0)), "1405/9/25"}, // tomorrow
        {QDateTime(QDate(2025, 3, 21), QTime(9, 0)), "1404/1/1"},
    };
    for (const auto& [dateTime, text] : cases)
        EXPECT_EQ(PublicFunction::jalaliDateHandller(dateTime, today), text)
            << dateTime.toString().toStdString();
}
