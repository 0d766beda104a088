/*
 * Checks JalaliDate against known calendar dates in both directions, along with its text form,
 * which has no leading zeros. An invalid QDate gives an empty optional, and a Jalali date that
 * does not exist gives an invalid QDate.
 */
#include "core/model/time/JalaliDate.h"

#include <gtest/gtest.h>

using namespace halvoro;

TEST(JalaliDate, MatchesKnownCalendarDates) {
    struct Case {
        QDate gregorian;
        JalaliDate jalali;
        const char* text;
    };
    const Case cases[] = {
        {QDate(2024, 3, 20), {1403, 1, 1}, "1403/1/1"},     // Nowruz 1403
        {QDate(2025, 3, 21), {1404, 1, 1}, "1404/1/1"},     // Nowruz 1404
        {QDate(2025, 3, 20), {1403, 12, 30}, "1403/12/30"}, // 1403 is a leap year
        {QDate(2026, 12, 14), {1405, 9, 23}, "1405/9/23"},
        {QDate(1979, 2, 11), {1357, 11, 22}, "1357/11/22"},
        {QDate(2000, 1, 1), {1378, 10, 11}, "1378/10/11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto jalali = JalaliDate::fromDate(c.gregorian);
        // Stops the test here, because the lines below dereference the optional.
        ASSERT_TRUE(jalali.has_value());
        EXPECT_EQ(*jalali, c.jalali);
        EXPECT_EQ(jalali->toText(), c.text);
        EXPECT_EQ(c.jalali.toDate(), c.gregorian);
    }
}

TEST(JalaliDate, RejectsDatesThatDoNotExist) {
    // Such a value can be built freely, and only the conversion shows that it does not exist. The
    // extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_FALSE((JalaliDate{1402, 12, 30}.toDate().isValid())); // 1402 is a common year
    EXPECT_FALSE((JalaliDate{1403, 13, 1}.toDate().isValid()));
    EXPECT_FALSE(JalaliDate::fromDate(QDate()).has_value());
}
