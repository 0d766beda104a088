/*
 * Checks the two records behind a board's schedule. ScheduleProgram is a single step that
 * describes itself in Persian, and Schedule joins a first and an optional next step with a name,
 * an on flag and a set of weekdays. The helpers build a complete JSON record, which the reading
 * tests use as it is or with one key changed or removed.
 */
#include "core/model/time/Schedule.h"
#include "core/support/JsonRead.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

Json scheduleStep(int type, int sign, int minutes, int st = 1) {
    return Json{{"sen", 0},           {"type", type}, {"sign", sign},
                {"minutes", minutes}, {"key", 0},     {"st", st}};
}

// The next step is included whatever the flag says, so a test can show that hasNext, not the
// presence of the step, decides whether it is used.
Json scheduleJson(bool hasNext) {
    return Json{{"name", "3136000"},
                {"days", 65},
                {"hasNext", hasNext},
                {"isOn", true},
                {"first", scheduleStep(0, 0, 485)},
                {"next", scheduleStep(4, 1, 15, 0)}};
}

} // namespace

TEST(ScheduleProgram, DescribesAStepInPersian) {
    struct Case {
        const char* what;
        ScheduleProgram program;
        // The minutes left in the program once getText has run, since that call turns a negative
        // offset positive and keeps it so: -15 becomes 15.
        std::int64_t minutesAfter;
        const char* text;
    };
    // Type 0 reads the minutes as a time of day: 485 is 8 * 60 + 5, so 8 hours and 5 minutes. The
    // other types name an event, with sign 1 for before, 0 for at, where the minutes are left out,
    // and 2 for after. A sign or type that is not known leaves its word empty. The state reads as
    // on for st 1 and as off for 0 and 2.
    const Case cases[] = {
        {"clock time",
         {.sen = 1, .type = 0, .minutes = 485, .key = 1, .st = 1},
         485,
         "ساعت 8 و 5 دقیقه \nوضعیت : روشن\nسنسور : فعال\nکلید تبدیل : فعال\n"},
        {"before sunset, negative offset made positive",
         {.type = 4, .sign = 1, .minutes = -15},
         15,
         "15 دقیقه قبل از غروب آفتاب\nوضعیت : خاموش\nسنسور : غیر فعال\nکلید تبدیل : غیر فعال\n"},
        {"at sunrise shows no minutes",
         {.type = 2, .sign = 0, .minutes = 20, .st = 1},
         20,
         "هنگام طلوع آفتاب\nوضعیت : روشن\nسنسور : غیر فعال\nکلید تبدیل : غیر فعال\n"},
        {"after the evening prayer; unknown sign and type give blanks",
         {.type = 5, .sign = 2, .minutes = 10, .st = 2},
         10,
         "10 دقیقه بعد از اذان مغرب\nوضعیت : خاموش\nسنسور : غیر فعال\nکلید تبدیل : غیر فعال\n"},
        {"unknown sign and event",
         {.type = 9, .sign = 7, .minutes = 3},
         3,
         "3 دقیقه  \nوضعیت : خاموش\nسنسور : غیر فعال\nکلید تبدیل : غیر فعال\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because getText may change the program's minutes.
        ScheduleProgram program = c.program;
        EXPECT_EQ(program.getText(), c.text);
        EXPECT_EQ(program.minutes, c.minutesAfter);
    }
}

TEST(ScheduleProgram, WritesItsKeysInOrderAndReadsThemBack) {
    const Json written = ScheduleProgram{.sen = 1, .type = 3, .sign = 2, .minutes = 30}.toJson();
    // The exact text fixes the key order. Members that were not set, such as key and st, are still
    // written, as 0.
    EXPECT_EQ(written.dump(), R"({"sen":1,"type":3,"sign":2,"minutes":30,"key":0,"st":0})");
    const ScheduleProgram read = ScheduleProgram::fromJson(written);
    EXPECT_EQ(read.toJson(), written);
}

TEST(Schedule, ReadsTheBoardsRecord) {
    const Schedule schedule = Schedule::fromJson(scheduleJson(true));
    EXPECT_EQ(schedule.name, "3136000");
    EXPECT_TRUE(schedule.isOn);
    EXPECT_TRUE(schedule.hasNext);
    EXPECT_EQ(schedule.first.minutes, 485);
    EXPECT_EQ(schedule.next.type, 4);
    EXPECT_EQ(schedule.next.minutes, 15);
}

TEST(Schedule, DaysSixtyFiveAreSundayAndSaturday) {
    Schedule schedule("x");
    // 65 is 64 + 1, so two day bits are set. The loop goes through all seven days to show that the
    // other five stay off.
    schedule.days = 65;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        const bool expected = day == Qt::Sunday || day == Qt::Saturday;
        EXPECT_EQ(schedule.runsOn(Qt::DayOfWeek(day)), expected) << "weekday " << day;
    }
}

TEST(Schedule, IgnoresTheSecondStepUnlessUsed) {
    const Schedule schedule = Schedule::fromJson(scheduleJson(false));
    EXPECT_FALSE(schedule.hasNext);
    // The record holds a step of type 4 with 15 minutes, but the result equals a default step, so
    // none of it was taken over.
    EXPECT_EQ(schedule.next.toJson(), ScheduleProgram().toJson());
}

// Values are not converted: the text "65" is no number and 1 is no boolean. An empty object as the
// first step fails because the step requires keys of its own.
TEST(Schedule, FailsOnAMissingOrMistypedKey) {
    const std::pair<const char*, Json> mistyped[] = {
        {"name", nullptr},
        {"name", 5},
        {"days", "65"},
        {"isOn", 1},
        {"hasNext", nullptr},
        {"first", "x"},
        {"first", Json::object()},
        {"next", 3},
    };
    for (const auto& [key, value] : mistyped) {
        SCOPED_TRACE(key + (" = " + value.dump()));
        Json map = scheduleJson(true);
        map[key] = value;
        EXPECT_THROW(Schedule::fromJson(map), json::JsonReadError);
    }
    for (const char* key : {"name", "days", "isOn", "hasNext", "first"}) {
        SCOPED_TRACE(std::string("without ") + key);
        Json map = scheduleJson(true);
        map.erase(key);
        EXPECT_THROW(Schedule::fromJson(map), json::JsonReadError);
    }
}

TEST(Schedule, NamedStartsDisabledUnnamedGetsATimeNameAndStartsEnabled) {
    EXPECT_FALSE(Schedule("lamp").isOn);
    EXPECT_EQ(Schedule("lamp").name, "lamp");

    // The generated name is the day of the year, counted from 0, followed by the second of the day
    // padded to five digits. 1 February is day 31 and 10:00 is second 36000, which gives
    // "3136000".
    const Schedule generated(std::nullopt, QDateTime(QDate(2026, 2, 1), QTime(10, 0, 0)));
    EXPECT_TRUE(generated.isOn);
    EXPECT_EQ(generated.name, "3136000");

    EXPECT_EQ(Schedule(std::nullopt, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))).name,
              "36586399"); // leap year: day 365, second 86399
    EXPECT_EQ(Schedule(std::nullopt, QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0))).name, "000000");
    // Unpadded, both would read "123" and the second would overwrite the first on the board.
    EXPECT_EQ(Schedule(std::nullopt, QDateTime(QDate(2025, 1, 2), QTime(0, 0, 23))).name, "100023");
    EXPECT_EQ(Schedule(std::nullopt, QDateTime(QDate(2025, 1, 13), QTime(0, 0, 3))).name,
              "1200003");
}
