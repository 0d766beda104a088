/*
 * Checks the text form of a local time, written with milliseconds and no zone, and the forms the
 * reader takes and refuses.
 */
#include "core/support/LocalDateTime.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(LocalDateTime, WritesMillisecondsWithoutAZone) {
    const QDateTime time(QDate(2024, 5, 1), QTime(9, 7, 3, 250), Qt::LocalTime);
    EXPECT_EQ(localDateTimeText(time), "2024-05-01 09:07:03.250");
    EXPECT_EQ(parseLocalDateTime(localDateTimeText(time)), time);
}

TEST(LocalDateTime, ReadsTheFormsOtherClientsWrite) {
    // Seconds and their fraction may be missing, and a T may stand for the space. A fraction is
    // read by its place, so .5 is 500 ms, and digits past the third are cut: .123456 gives 123 ms.
    // A date alone, a zone letter and a month of one digit are refused.
    const struct {
        const char* text;
        std::optional<QTime> time; // on 2024-05-01; none: refused
    } cases[] = {
        {"2024-05-01 09:07:03.250", QTime(9, 7, 3, 250)},
        {"2024-05-01T09:07:03", QTime(9, 7, 3)},
        {"2024-05-01 09:07", QTime(9, 7)},
        {"2024-05-01 09:07:03.5", QTime(9, 7, 3, 500)},
        {"2024-05-01 09:07:03.123456", QTime(9, 7, 3, 123)},
        {"2024-05-01", std::nullopt},
        {"2024-05-01 25:00:00", std::nullopt},
        {"2024-05-01 09:07:03Z", std::nullopt},
        {"2024-5-1 09:07:03", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseLocalDateTime(c.text);
        ASSERT_EQ(parsed.has_value(), c.time.has_value());
        if (c.time) {
            EXPECT_EQ(*parsed, QDateTime(QDate(2024, 5, 1), *c.time, Qt::LocalTime));
        }
    }
    EXPECT_FALSE(parseLocalDateTime("2024-02-30 10:00:00")); // no such day
}

} // namespace
} // namespace halvoro
