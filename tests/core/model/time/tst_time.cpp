/*
 * Checks how Time splits a duration into days down to milliseconds and spells it out in Persian,
 * English and Arabic. The table test runs each case in each language and compares both the text
 * and the resulting fields. The last test goes through a whole test application, to show that the
 * language chosen in the store is the one used.
 */
#include "core/model/store/StoreKeys.h"
#include "core/model/time/Time.h"
#include "testkit/TestApp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

using namespace halvoro;

namespace {

// Adds up to 90061001, which splits into exactly 1 of each unit, so each unit's word has to appear
// in the text.
constexpr std::int64_t kOneOfEach = 86400000 + 3600000 + 60000 + 1000 + 1;

// ms is only the rest below one second, while milliseconds is the whole duration: 1500 gives s 1,
// ms 500 and milliseconds 1500.
struct Parts {
    std::int64_t day, h, m, s, ms, milliseconds;
};

struct TimeCase {
    const char* what;
    TimeParts made;
    TimeTextOptions options;
    Parts parts;
    // Expected text in Persian, English and Arabic.
    std::array<const char*, 3> text;
};

} // namespace

TEST(Time, ConvertsAndSpellsOutInEveryLanguage) {
    // Units that are 0 are left out, and the last unit is followed by a space, which the expected
    // texts include. For a total of -1 the day count truncates to 0, while the remainder is made
    // positive: 86399999, or 23 h 59 min 59 s 999 ms. The Persian word for day contains the letter
    // that also serves as "and", so the joining of parts must not cut into it.
    const TimeCase cases[] = {
        {"one of each unit",
         {.milliseconds = kOneOfEach},
         {},
         {1, 1, 1, 1, 1, kOneOfEach},
         {"1 روز و 1 ساعت و 1 دقیقه و 1 ثانیه و 1 میلی ثانیه ",
          "1 Day and 1 Hour and 1 Minute and 1 Second and 1 Millisecond ",
          "1 یوم و 1 ساعة و 1 دقيقة و 1 ثانية و 1 ميلي ثانية "}},
        {"made from parts",
         {.h = 2, .m = 30},
         {},
         {0, 2, 30, 0, 0, 9000000},
         {"2 ساعت و 30 دقیقه ", "2 Hour and 30 Minute ", "2 ساعة و 30 دقيقة "}},
        {"a total wins over the parts",
         {.h = 7, .milliseconds = 1500},
         {},
         {0, 0, 0, 1, 500, 1500},
         {"1 ثانیه و 500 میلی ثانیه ", "1 Second and 500 Millisecond ",
          "1 ثانية و 500 ميلي ثانية "}},
        {"zero with a zero text", {}, {.zero = "-"}, {0, 0, 0, 0, 0, 0}, {"-", "-", "-"}},
        {"zero without a zero text",
         {},
         {},
         {0, 0, 0, 0, 0, 0},
         {"0 میلی ثانیه", "0 Millisecond", "0 ميلي ثانية"}},
        {"a leading text is placed unchanged",
         {.m = 5},
         {.before = "in: "},
         {0, 0, 5, 0, 0, 300000},
         {"in: 5 دقیقه ", "in: 5 Minute ", "in: 5 دقيقة "}},
        {"zero ignores the leading text",
         {},
         {.before = "in: "},
         {0, 0, 0, 0, 0, 0},
         {"0 میلی ثانیه", "0 Millisecond", "0 ميلي ثانية"}},
        {"a negative total: days truncated, the rest from a positive remainder, spelled as zero",
         {.milliseconds = -1},
         {.zero = "none"},
         {0, 23, 59, 59, 999, -1},
         {"none", "none", "none"}},
        {"a word with the conjunction's letter inside keeps its part",
         {.day = 3},
         {},
         {3, 0, 0, 0, 0, 3 * 86400000LL},
         {"3 روز ", "3 Day ", "3 یوم "}},
    };
    // The order must match the texts in TimeCase, because one index is used for both.
    const Language languages[] = {Language::Persian, Language::English, Language::Arabic};

    for (const TimeCase& c : cases) {
        for (std::size_t i = 0; i < std::size(languages); ++i) {
            SCOPED_TRACE(std::string(c.what) + " / " + std::string(languageCode(languages[i])));
            Time time(c.made);
            EXPECT_EQ(time.getTimeString(c.options, AppLocalizations(languages[i])), c.text[i]);
            EXPECT_EQ(time.day, c.parts.day);
            EXPECT_EQ(time.h, c.parts.h);
            EXPECT_EQ(time.m, c.parts.m);
            EXPECT_EQ(time.s, c.parts.s);
            EXPECT_EQ(time.ms, c.parts.ms);
            EXPECT_EQ(time.milliseconds, c.parts.milliseconds);
        }
    }
}

TEST(Time, SpellsOutInTheLanguageTheUserChose) {
    // Declared before the application, so that the folder is removed only after the application is
    // gone.
    QTemporaryDir folder;
    test::TestApp app;
    Time time({.s = 2});
    EXPECT_EQ(time.getTimeString({}, app.app.texts()), "2 ثانیه ") << "Persian before any choice";
    // The store needs its folder before anything can be written. The language is then saved ahead
    // of start(), which is given the same folder and takes the choice up.
    app.app.store().init(folder.path());
    app.app.store().writeString(storeKeys::locale, "en");
    app.app.start(folder.path());
    EXPECT_EQ(time.getTimeString({}, app.app.texts()), "2 Second ");
}
