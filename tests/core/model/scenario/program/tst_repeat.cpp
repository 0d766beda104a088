/*
 * Checks how a repeat rule is read from JSON, written back and put into words. The reading tests
 * go from text through parseJson and Repeat::fromJson, and most start from a valid rule and alter
 * a copy of it. The wording tests skip JSON: they set the fields of a Repeat directly and ask it
 * for a sentence in a given language. The tests share only the constant kNewRule, so they can run
 * in any order.
 */
#include "core/model/scenario/program/Repeat.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/l10n/AppLocalizations.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Compared character for character with dump, so it holds no spaces and its key order matters. A
// key added to or moved in Repeat::toJson needs the same change here.
constexpr const char* kNewRule =
    R"({"mode":0,"repeatType":0,"everySomeDays":1,"timeout":0,"days":0,"dateList":[],"from":0,)"
    R"("to":0,"interval":0,"startTime":0})";

TEST(RepeatTest, ANewRuleWritesItsTenKeysInTheFilesOrder) {
    EXPECT_EQ(Repeat().toJson().dump(), kNewRule);
    EXPECT_EQ(Repeat::fromJson(parseJson(kNewRule)).toJson().dump(), kNewRule);
}

// Reading multiplies by 1000 and writing divides again, so 3600 becomes 3600000 and comes back as
// 3600. A rest below one second is lost on writing: 3600999 also gives 3600.
TEST(RepeatTest, TheStartIsKeptInMillisecondsAndWrittenInWholeSeconds) {
    Json rule = parseJson(kNewRule);
    rule["startTime"] = 3600;
    Repeat repeat = Repeat::fromJson(rule);
    EXPECT_EQ(repeat.startTime, 3600000);
    EXPECT_EQ(repeat.toJson()["startTime"], 3600);
    repeat.startTime = 3600999;
    EXPECT_EQ(repeat.toJson()["startTime"], 3600);
    // The division cuts toward zero: -1500 gives -1, where rounding down would give -2.
    repeat.startTime = -1500;
    EXPECT_EQ(repeat.toJson()["startTime"], -1);
    // Seconds whose milliseconds no integer holds are no start.
    rule["startTime"] = std::numeric_limits<std::int64_t>::max() / 100;
    // The value itself fits a 64-bit integer, but 1000 times it is about ten times the largest
    // one. The read has to refuse it before the multiplication overflows.
    EXPECT_THROW(Repeat::fromJson(rule), json::JsonReadError);
}

TEST(RepeatTest, RequiredKeysFailTheReadAndTheOthersTakeTheirDefaults) {
    // Holds the six required keys and none of the optional ones. Mode 7 is accepted though it has
    // no sentence of its own, while repeatType is held to 0 through 3, as the refused 4 and -1
    // below show.
    const Json minimal = parseJson(
        R"({"mode": 7, "repeatType": 3, "everySomeDays": 2, "timeout": 60, "days": 65,
            "startTime": 10})");
    const Repeat read = Repeat::fromJson(minimal);
    EXPECT_EQ(read.mode, 7);
    EXPECT_EQ(read.repeatType, ScenarioRepeatType::DateList);
    EXPECT_EQ(read.from, 0);
    EXPECT_EQ(read.to, 0);
    EXPECT_EQ(read.interval, 0);
    EXPECT_TRUE(read.dateList.empty());
    for (const char* key : {"mode", "repeatType", "everySomeDays", "timeout", "days", "startTime"})
        for (const Json& bad : {Json(), Json("1"), Json(1.5)}) {
            // A fresh copy for each value, so only one key is wrong at a time and the throw can
            // come from nothing else.
            Json broken = minimal;
            broken[key] = bad;
            EXPECT_THROW(Repeat::fromJson(broken), json::JsonReadError) << key << bad.dump();
            broken.erase(key);
            EXPECT_THROW(Repeat::fromJson(broken), json::JsonReadError) << key;
        }
    for (const char* bad :
         {R"({"repeatType": 4})", R"({"repeatType": -1})", R"({"dateList": [1, "2"]})",
          R"({"dateList": 3})", R"({"from": "1"})", R"({"interval": 1.5})"}) {
        Json broken = minimal;
        // Adds or overwrites just the keys in bad. An optional key may be missing, but once
        // present it has to be of the right type.
        broken.update(parseJson(bad));
        EXPECT_THROW(Repeat::fromJson(broken), json::JsonReadError) << bad;
    }
}

struct InDay {
    std::int64_t mode;
    // Copied into both timeout and interval below, so a row need not say which of them its mode
    // reads. These are seconds: 5400 is an hour and a half, which a ksTime would hold as 5400000.
    std::int64_t seconds;
    Language language;
    std::string text;
};

// Modes 0 to 3 have their sentences and any other value gives the unknown text. A time of 0 is
// spelled out as 0 milliseconds here, not left empty.
TEST(RepeatTest, TheInDayModeIsDescribedInTheLanguageShown) {
    const InDay cases[] = {
        {0, 0, Language::English, "Run only 1 time per day"},
        {0, 0, Language::Persian, "فقط 1 بار در روز اجرا شود"},
        {1, 0, Language::English, "It has been since the last execution 0 Millisecond"},
        {1, 5400, Language::English, "It has been since the last execution 1 Hour and 30 Minute "},
        {1, 90, Language::Persian, "از آخرین اجرا 1 دقیقه و 30 ثانیه گذشته باشد"},
        {2, 0, Language::English,
         "to be executed every time the conditions are met, day and night"},
        {3, 600, Language::English, "Run as 10 Minute  in between"},
        {3, 600, Language::Persian, "در این بازه هر 10 دقیقه اجرا شود"},
        {3, 600, Language::Arabic, "التشغيل كل 10 دقيقة  ضمن النطاق"},
        {7, 0, Language::English, "Unknown"},
        {-1, 0, Language::Persian, "نامشخص"},
    };
    for (const InDay& c : cases) {
        Repeat repeat;
        repeat.mode = c.mode;
        repeat.timeout = c.seconds;
        repeat.interval = c.seconds;
        EXPECT_EQ(repeat.repeatInDayString(AppLocalizations(c.language)), c.text)
            << c.mode << " in " << languageCode(c.language);
    }
}

struct DayPattern {
    ScenarioRepeatType type;
    std::int64_t everySomeDays;
    // Days of the year counted from 1: January and February of a common year make 59, so 80 is 21
    // March.
    std::vector<std::int64_t> dates;
    Language language;
    // Empty for a pattern that has no text at all, as WeekDays, which is not the same as an empty
    // string.
    std::optional<std::string> text;
};

TEST(RepeatTest, TheDayPatternIsDescribedWithItsDatesOnThePersianCalendar) {
    using T = ScenarioRepeatType;
    const DayPattern cases[] = {
        {T::NoRepeat, 1, {}, Language::English, "No daily repeat"},
        {T::Daily, 1, {}, Language::English, "Daily"},
        {T::Daily, 1, {}, Language::Persian, "روزانه"},
        // The days that lie between two runs.
        {T::Daily, 2, {}, Language::English, "Every 1 days"},
        {T::Daily, 30, {}, Language::English, "Every 29 days"},
        {T::Daily, 2, {}, Language::Persian, "1 روز در میان"},
        {T::WeekDays, 1, {}, Language::English, std::nullopt},
        {T::DateList, 1, {}, Language::English, "run on "},
        // 1 January 2026 is 11 Dey 1404; the 80th day, 21 March, is 1 Farvardin 1405.
        {T::DateList, 1, {1, 80}, Language::English, "run on \n \t\t  11 دی\n \t\t  01 فروردین"},
        {T::DateList, 1, {80}, Language::Persian, "در تاریخ های \n \t\t  01 فروردین\nاجرا شود"},
    };
    for (const DayPattern& c : cases) {
        Repeat repeat;
        repeat.repeatType = c.type;
        repeat.everySomeDays = c.everySomeDays;
        repeat.dateList = c.dates;
        // The date passed in sets the year in which the day numbers are counted. Fixing it keeps
        // the expected texts stable: in a leap year day 80 would be 20 March, one day earlier.
        EXPECT_EQ(repeat.repeatCustomText(AppLocalizations(c.language), QDate(2026, 6, 1)), c.text)
            << int(c.type) << " in " << languageCode(c.language);
    }
}

// Unlike repeatCustomText, this function needs only the type, and it has a caption for WeekDays
// too.
TEST(RepeatTest, EachDayPatternHasItsCaption) {
    using T = ScenarioRepeatType;
    EXPECT_EQ(text(T::NoRepeat, Language::English), "No repeat");
    EXPECT_EQ(text(T::Daily, Language::English), "Daily");
    EXPECT_EQ(text(T::WeekDays, Language::English), "Week days");
    EXPECT_EQ(text(T::DateList, Language::English), "Select date");
    EXPECT_EQ(text(T::DateList, Language::Persian), "انتخاب تاریخ");
}

} // namespace
} // namespace halvoro
