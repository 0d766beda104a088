/*
 * Checks the time condition from three sides: the keys it writes, what a read accepts, and the
 * sentence it shows. Reads go through SmartScenarioCondition::fromJson, which picks the record by
 * its type code, so a test casts the result to reach the fields of a time condition. The sentence
 * test sets the fields itself, because a read refuses a record with missing ends. The tests share
 * no state and can run in any order.
 */
#include "core/model/building/Building.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/conditions/TimeCondition.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/l10n/AppLocalizations.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(TimeConditionTest, ANewRecordWritesItsKeysInTheFilesOrder) {
    EXPECT_EQ(TimeCondition().toJson().dump(),
              R"({"min1":0,"min2":0,"sp1":0,"sp2":0,"type1":1,"type2":1,"type":1,"ut":false,)"
              R"("between":false})");
}

// ut decides whenever it is not null, even when it is false; between is asked only after that, and
// without either the flag is false. Both keys are written from the one flag, so ut false with
// between true comes back as false for both.
TEST(TimeConditionTest, TheRangeFlagComesFromUtThenFromBetween) {
    const struct {
        const char* flags;
        bool between;
    } cases[] = {
        {R"("ut": true, "between": false)", true},
        {R"("ut": false, "between": true)", false},
        {R"("ut": null, "between": true)", true},
        {R"("between": true)", true},
        {R"("between": null)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(R"({"type": 1, "min1": 480, "min2": 600, "sp1": 0,
            "sp2": 0, "type1": 1, "type2": 1)") +
                                 (*c.flags ? ", " : "") + c.flags + "}";
        const auto read = SmartScenarioCondition::fromJson(parseJson(text));
        const auto& time = dynamic_cast<const TimeCondition&>(*read);
        EXPECT_EQ(time.between, c.between) << c.flags;
        EXPECT_EQ(time.min2, 600);
        const Json written = time.toJson();
        EXPECT_EQ(written["ut"], c.between);
        EXPECT_EQ(written["between"], c.between);
    }
}

TEST(TimeConditionTest, CodeTwoIsKeptAndMistypedOrMissingEndsFailTheRead) {
    // The numbers 1 to 4 all differ, so an end read into the wrong field would show in the
    // comparison.
    const Json two = parseJson(R"({"min1": 1, "min2": 2, "sp1": 3, "sp2": 4, "type1": 2,
        "type2": 1, "type": 2, "ut": true, "between": true})");
    const auto read = SmartScenarioCondition::fromJson(two);
    EXPECT_EQ(read->type, 2);
    EXPECT_EQ(read->toJson(), two);

    for (const char* key : {"min1", "min2", "sp1", "sp2", "type1", "type2"}) {
        // The null entry is a mark for leaving the key out. A key that is there but null is a case
        // of its own, tried below.
        for (const Json& bad : {Json(), Json("5"), Json(1.5)}) {
            Json broken = two;
            if (bad.is_null())
                broken.erase(key);
            else
                broken[key] = bad;
            EXPECT_THROW(SmartScenarioCondition::fromJson(broken), json::JsonReadError)
                << key << " " << bad.dump();
        }
        Json nulled = two;
        nulled[key] = nullptr;
        EXPECT_THROW(SmartScenarioCondition::fromJson(nulled), json::JsonReadError) << key;
    }
    // In the second set the null ut passes the choice on to between, and the text there fails the
    // read.
    for (const char* flags : {R"({"ut": 1})", R"({"ut": null, "between": "yes"})"}) {
        Json broken = two;
        broken.erase("ut");
        broken.erase("between");
        broken.update(parseJson(flags));
        EXPECT_THROW(SmartScenarioCondition::fromJson(broken), json::JsonReadError) << flags;
    }
}

struct Described {
    // The record's ends, as its file holds them.
    const char* ends;
    Language language;
    std::string text;
};

TEST(TimeConditionTest, ItsSentenceNamesItsEndsInTheLanguageShown) {
    // 480 minutes are 8 * 60 + 0, shown without padding as 8 : 0. Persian and Arabic put the
    // minutes first, 0 : 8.
    const char* const moment = R"("type1": 1, "min1": 480, "sp1": 0, "between": false)";
    // Minus 30 means 30 minutes before special time 3, Sunset. The other end is a clock time: 1335
    // is 22 * 60 + 15, hence 22 : 15.
    const char* const range =
        R"("type1": 2, "min1": -30, "sp1": 3, "type2": 1, "min2": 1335, "between": true)";
    // With min1 0 no amount is said, which leaves two blanks before the word.
    const char* const atSunrise = R"("type1": 2, "min1": 0, "sp1": 1)";
    const char* const afterDawn = R"("type1": 2, "min1": 20, "sp1": 0)";
    // Another kind reads as a special time; an unknown special time shows its number.
    const char* const otherKind = R"("type1": 3, "min1": 0, "sp1": 4)";
    const char* const unknownSpecial = R"("type1": 2, "min1": 0, "sp1": 7)";
    // A clock time's minutes are taken without their sign.
    const char* const negativeClock = R"("type1": 1, "min1": -75)";
    const Described cases[] = {
        {"", Language::English, " 0 : 0"},
        {moment, Language::English, " 8 : 0"},
        {moment, Language::Persian, " 0 : 8"},
        {moment, Language::Arabic, " 0 : 8"},
        {range, Language::English, " from 30 Minute before Sunset to 22 : 15"},
        {range, Language::Persian, " از 30 دقیقه قبل از غروب آفتاب تا 15 : 22"},
        {range, Language::Arabic, " من 30 دقيقة قبل غروب الشمس إلى 15 : 22"},
        {atSunrise, Language::English, "  during Sunrise"},
        {atSunrise, Language::Persian, "  هنگام طلوع آفتاب"},
        {atSunrise, Language::Arabic, "  عند شروق الشمس"},
        {afterDawn, Language::English, " 20 Minute After Fajr Azan"},
        {afterDawn, Language::Persian, " 20 دقیقه بعد از اذان صبح"},
        {afterDawn, Language::Arabic, " 20 دقيقة بعد أذان الفجر"},
        {otherKind, Language::English, "  during Maghrib Azan"},
        {unknownSpecial, Language::English, "  during 7"},
        {negativeClock, Language::English, " 1 : 15"},
        {negativeClock, Language::Persian, " 15 : 1"},
    };
    Building building;
    for (const Described& c : cases) {
        const Json ends = parseJson(std::string("{") + c.ends + "}");
        TimeCondition time;
        // The default is the field's own value, so a row names only the ends it changes, and the
        // empty row describes a new record.
        time.type1 = ends.value("type1", time.type1);
        time.min1 = ends.value("min1", time.min1);
        time.sp1 = ends.value("sp1", time.sp1);
        time.type2 = ends.value("type2", time.type2);
        time.min2 = ends.value("min2", time.min2);
        time.between = ends.value("between", false);
        const AppLocalizations texts(c.language);
        EXPECT_EQ(time.generateString(true, building, texts), c.text)
            << c.ends << " in " << languageCode(c.language);
        // The flag makes no difference to a time condition: both calls must give the same text.
        EXPECT_EQ(time.generateString(false, building, texts), c.text);
    }
}

TEST(TimeConditionTest, ThePickersWordsFollowTheirNumbers) {
    EXPECT_EQ(TimeCondition::offsetWords(Language::English),
              (std::array<std::string_view, 3>{"during", "After", "before"}));
    // These positions are the numbers kept in sp1 and sp2, so a new order would change what saved
    // programs say.
    EXPECT_EQ(TimeCondition::specialTimeNames(Language::English),
              (std::array<std::string_view, 5>{"Fajr Azan", "Sunrise", "Zhuhr Azan", "Sunset",
                                               "Maghrib Azan"}));
    const TimeCondition time;
    EXPECT_EQ(time.getIcon(), "Clock");
    // Null marks a record that is not a state kind, so a program writes no ksTime on a time
    // trigger.
    EXPECT_EQ(time.ksTimeState(), nullptr);
}

} // namespace
} // namespace halvoro
