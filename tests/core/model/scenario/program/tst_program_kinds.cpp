// Every condition and action kind of the tables, through the two factories, and what the bases
// add to every kind: the not-changed-within time and the delay.
#include "core/model/building/Building.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/Then.h"
#include "core/model/scenario/program/actions/ThenScenario.h"
#include "core/model/scenario/program/conditions/TimeCondition.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/l10n/AppLocalizations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace halvoro {
namespace {

// A kind's new record as written with `code` as its "type".
Json newConditionWithCode(const program_kinds::ConditionKind& kind, std::int64_t code) {
    // The code is set between make and toJson because one kind can serve several codes:
    // TimeCondition answers to 1 and 2, and a new record carries just one of them. Without this
    // line the second code would never reach the written record.
    auto record = kind.make(nullptr);
    record->type = code;
    return record->toJson();
}

// Writes a new record under each code, reads it back through the factory and writes it again. The
// loop takes its cases from the tables, so a kind added there is covered without a change here.
TEST(ProgramKinds, EveryConditionKindReadsBackWhatItWritesUnderEachOfItsCodes) {
    for (const auto& kind : program_kinds::conditionKinds)
        for (const std::int64_t code : kind.codes) {
            // A 0 in codes marks an unused place, not a code. The factory turns type 0 into a new
            // time condition of type 1, so the checks below would fail on it.
            if (code == 0) continue;
            SCOPED_TRACE(std::string(kind.record) + " " + std::to_string(code));
            const Json written = newConditionWithCode(kind, code);
            EXPECT_EQ(written["type"], code);
            // A state kind holds a ksTime but leaves it out of its own toJson, so this round trip
            // cannot show whether the time survives a read. The next test puts the key in by hand
            // for that.
            EXPECT_FALSE(written.contains("ksTime")) << "the program writes it, on triggers only";
            const auto read = SmartScenarioCondition::fromJson(written);
            EXPECT_EQ(read->type, code);
            // Compared as text, so a change in the order of the keys fails as well as a changed
            // value.
            EXPECT_EQ(read->toJson().dump(), written.dump());
            EXPECT_FALSE(read->getIcon().empty());
        }
}

// Sends several values of "ksTime" through the factory. For a state kind 5000 is kept, null and a
// missing key both give 0, and 5000.5 throws. For the other kinds the key has no effect, whatever
// it holds.
TEST(ProgramKinds, EveryStateKindTakesItsTimeFromTheFactoryAndNoOtherKindDoes) {
    for (const auto& kind : program_kinds::conditionKinds) {
        SCOPED_TRACE(std::string(kind.record));
        // The first place in codes has to hold a real code. With a 0 there the factory would
        // answer with a time condition, whose ksTimeState is null, and the state checks below
        // would dereference it.
        Json written = newConditionWithCode(kind, kind.codes[0]);
        // A null ksTimeState is how a kind says that it holds no such time. The answer comes from
        // a fresh record and not from the one read, so the factory's result is checked against the
        // kind itself.
        const bool stateKind = kind.make(nullptr)->ksTimeState() != nullptr;
        written["ksTime"] = 5000;
        const auto timed = SmartScenarioCondition::fromJson(written);
        if (!stateKind) {
            EXPECT_EQ(timed->ksTimeState(), nullptr);
            // A string is used because reading it as an integer would throw. That nothing is
            // thrown shows the key is left unread, not merely read and dropped.
            written["ksTime"] = "ignored";
            EXPECT_NO_THROW(SmartScenarioCondition::fromJson(written));
            continue;
        }
        EXPECT_EQ(timed->ksTimeState()->ksTime, 5000);
        written["ksTime"] = nullptr;
        EXPECT_EQ(SmartScenarioCondition::fromJson(written)->ksTimeState()->ksTime, 0);
        written.erase("ksTime");
        EXPECT_EQ(SmartScenarioCondition::fromJson(written)->ksTimeState()->ksTime, 0);
        written["ksTime"] = 5000.5;
        EXPECT_THROW(SmartScenarioCondition::fromJson(written), json::JsonReadError);
    }
}

// What each condition code is: its record, and whether it is a state kind, which carries the
// time the state holds.
struct ConditionCode {
    std::int64_t code;
    std::string_view record;
    bool stateKind;
};
// A list kept apart from program_kinds, so a code that moves to another kind shows up as a
// mismatch. The codes run from 1 to 17 without a gap and belong to 14 kinds, since the time,
// sensor and thermostat conditions have two each. A new condition code needs its row here.
constexpr ConditionCode conditionCodes[] = {
    {1, "TimeCondition", false},       {2, "TimeCondition", false},
    {3, "SensorCondition", false},     {4, "SensorCondition", false},
    {5, "KeyCondition", true},         {6, "SecurityCondition", false},
    {7, "ItemCondition", true},        {8, "RemoteCondition", false},
    {9, "InputCondition", true},       {10, "ThermostatCondition", true},
    {11, "ThermostatCondition", true}, {12, "LuxCondition", true},
    {13, "MultiMeterCondition", true}, {14, "FireDetectorCondition", false},
    {15, "LevelMeterCondition", true}, {16, "PowerSensorCondition", true},
    {17, "GasSensorCondition", true},
};

// Looks up each code of the tables in conditionCodes, then compares the number walked with the
// number of rows. If the tables lost code 17, the walk would count 16 against 17 rows and the last
// check would fail.
TEST(ProgramKinds, EveryConditionCodeIsReadByItsKindWhichHoldsAStatesTimeOnlyAsAStateKind) {
    std::size_t walked = 0;
    for (const auto& kind : program_kinds::conditionKinds)
        for (const std::int64_t code : kind.codes) {
            if (code == 0) continue;
            // Counted after the skip, so unused places do not add to the total.
            ++walked;
            SCOPED_TRACE(std::string(kind.record) + " " + std::to_string(code));
            const auto expected =
                std::find_if(std::begin(conditionCodes), std::end(conditionCodes),
                             [code](const ConditionCode& each) { return each.code == code; });
            // An ASSERT and not an EXPECT, because the next lines dereference the iterator and the
            // end of the array cannot be read.
            ASSERT_NE(expected, std::end(conditionCodes)) << "a code no condition kind has";
            EXPECT_EQ(kind.record, expected->record);
            EXPECT_EQ(kind.make(nullptr)->ksTimeState() != nullptr, expected->stateKind);
        }
    EXPECT_EQ(walked, std::size(conditionCodes)) << "a condition code without its kind";
}

// What each action code is.
struct ActionCode {
    std::int64_t code;
    std::string_view record;
};
// Rows stand in the same order as actionKinds, because the test below pairs the two by index. A
// new action kind goes at the same position in both.
constexpr ActionCode actionCodes[] = {
    {1, "ThenScenario"}, {2, "ThenSms"},         {3, "ThenSecurity"}, {4, "ThenItems"},
    {5, "ThenCall"},     {6, "ThenMusic"},       {7, "ThenRemote"},   {8, "ThenVolume"},
    {9, "ThenSignal"},   {10, "ThenVirtualSim"},
};

TEST(ProgramKinds, EveryActionCodeIsMadeByItsKind) {
    // Stops the test on unequal sizes. The loop runs to the size of actionCodes and indexes
    // actionKinds with it, so a shorter actionKinds would be read past its end.
    ASSERT_EQ(std::size(program_kinds::actionKinds), std::size(actionCodes));
    for (std::size_t i = 0; i < std::size(actionCodes); ++i) {
        EXPECT_EQ(program_kinds::actionKinds[i].code, actionCodes[i].code);
        EXPECT_EQ(program_kinds::actionKinds[i].record, actionCodes[i].record);
    }
}

TEST(ProgramKinds, EveryActionKindReadsBackWhatItWrites) {
    for (const auto& kind : program_kinds::actionKinds) {
        SCOPED_TRACE(std::string(kind.record));
        auto record = kind.make(nullptr);
        EXPECT_EQ(record->type, kind.code);
        EXPECT_EQ(record->delay, 0);
        // Any value but the default would do. With 0, a kind that lost its delay could still pass,
        // since a missing delay can read back as 0.
        record->delay = 1500;
        const Json written = record->toJson("1717171717");
        EXPECT_EQ(written["type"], kind.code);
        EXPECT_EQ(written["delay"], 1500);
        const auto read = Then::fromJson(written);
        EXPECT_EQ(read->type, kind.code);
        EXPECT_EQ(read->delay, 1500);
        // Both writes get the same argument, so a record that made use of it would still compare
        // equal.
        EXPECT_EQ(read->toJson("1717171717").dump(), written.dump());
        EXPECT_FALSE(read->getIcon().empty());
    }
}

// Missing, null, string, boolean and unlisted codes all end in the same fresh record of type 1.
// The min1 of 300 in some of the texts must not show in the result, which the comparison with a
// new record's JSON proves.
TEST(ProgramKinds, AConditionOfNoKindsCodeIsANewTimeConditionAndNothingElseOfItIsRead) {
    const Json fresh = TimeCondition().toJson();
    for (const char* text :
         {R"({"type": 99, "min1": 300, "between": true})", R"({"min1": 300})",
          R"({"type": "1", "min1": 300})", R"({"type": null})", R"({"type": true})",
          R"({"type": 0})", R"({"type": -1})", R"({"type": 18})"}) {
        const auto read = SmartScenarioCondition::fromJson(parseJson(text));
        ASSERT_NE(dynamic_cast<const TimeCondition*>(read.get()), nullptr) << text;
        EXPECT_EQ(read->type, 1) << text;
        EXPECT_EQ(read->toJson(), fresh) << text;
    }
}

// The string "1" in the test above matches no kind and gives a new record, while 1.0 does find its
// kind and then fails inside that read.
TEST(ProgramKinds, AConditionCodeThatIsNoIntegerFailsTheRead) {
    // 1.0 equals code 1, so the time condition reads it, but a code is kept as an integer.
    EXPECT_THROW(SmartScenarioCondition::fromJson(parseJson(
                     R"({"type": 1.0, "min1": 0, "min2": 0, "sp1": 0, "sp2": 0, "type1": 1,
                         "type2": 1})")),
                 json::JsonReadError);
}

// The action factory falls back differently from the condition factory: it still reads the record,
// as a ThenScenario, and keeps the unlisted code, so 42 stays 42. The id is therefore required
// even here.
TEST(ProgramKinds, AnActionOfNoKindsCodeIsASceneActionThatKeepsItsCode) {
    const auto read = Then::fromJson(parseJson(R"({"type": 42, "id": "5", "delay": 0})"));
    const auto* scene = dynamic_cast<const ThenScenario*>(read.get());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->type, 42);
    EXPECT_EQ(scene->id, "5");
    // Its own keys only, in the scene action's order.
    EXPECT_EQ(
        Then::fromJson(parseJson(R"({"type": 11, "item": 3, "id": "5"})"))->toJson("9").dump(),
        R"({"id":"5","delay":0,"type":11})");
    // The first four texts have no integer code and the last two no string id. Either is enough to
    // throw, where a condition without a usable code would be replaced by a new one.
    for (const char* text :
         {R"({"id": "5"})", R"({"type": null, "id": "5"})", R"({"type": "1", "id": "5"})",
          R"({"type": 2.5, "id": "5"})", R"({"type": 1, "id": 5})", R"({"type": 1})"})
        EXPECT_THROW(Then::fromJson(parseJson(text)), json::JsonReadError) << text;
}

// Only the not-changed-within time of a state kind.
struct StateOnly final : KSTimeCondition {};

struct Spelled {
    Language language;
    // Serves both as the ksTime of a condition and as the delay of an action.
    std::int64_t milliseconds;
    // Spaces at the end are part of both expected texts and differ between languages, so trimming
    // them here breaks the comparison.
    std::string notChangedWithin;
    std::string delay;
};

// Zero gives an empty text from both methods. Other times are split into units, and units that
// come to nothing are left out: 5400000 is 1 hour of 3600000 and 1800000 more, which is 30
// minutes, and 1500 is 1 second and 500 milliseconds.
TEST(ProgramKinds, TheTimeAStateHoldsAndAnActionsDelayAreSpelledInTheLanguageShown) {
    const Spelled cases[] = {
        {Language::English, 0, "", ""},
        {Language::Persian, 0, "", ""},
        {Language::English, 30000, "and will not change status within 30 Second ",
         "After 30 Second  "},
        {Language::English, 5400000, "and will not change status within 1 Hour and 30 Minute ",
         "After 1 Hour and 30 Minute  "},
        {Language::Persian, 30000, "و به مدت 30 ثانیه تغییر وضعیت ندهد", "بعد از 30 ثانیه  "},
        {Language::Arabic, 1500, "ولا تتغير حالته خلال 1 ثانية و 500 ميلي ثانية ",
         "بعد 1 ثانية و 500 ميلي ثانية  "},
    };
    for (const Spelled& c : cases) {
        SCOPED_TRACE(std::string(languageCode(c.language)) + " " + std::to_string(c.milliseconds));
        const AppLocalizations texts(c.language);
        StateOnly state;
        state.ksTime = c.milliseconds;
        EXPECT_EQ(state.generateKSTimeString(texts), c.notChangedWithin);
        ThenScenario action;
        action.delay = c.milliseconds;
        EXPECT_EQ(action.generateDelayString(texts), c.delay);
    }
}

TEST(ProgramKinds, ASceneActionNamesItsSceneOrSaysItIsNotFound) {
    Building building;
    auto scene = std::make_shared<Scenario>();
    scene->id = "332707";
    scene->name = "Evening";
    // The null entry stands before the scene, so the lookup has to pass over it to reach the
    // match.
    building.scenarios = {nullptr, scene};
    ThenScenario found;
    found.id = "332707";
    ThenScenario missing;
    // No scenario in the building has this id, so the whole sentence is replaced and not just the
    // name.
    missing.id = "1";
    const struct {
        Language language;
        const char* found;
        const char* missing;
    } cases[] = {
        {Language::English, "scenario Evening be executed", "scenario not found"},
        {Language::Persian, "سناریو Evening اجرا شود", "سناریو یافت نشد"},
        {Language::Arabic, "يتم تنفيذ السيناريو Evening", "لم يتم العثور على السيناريو"},
    };
    for (const auto& c : cases) {
        const AppLocalizations texts(c.language);
        EXPECT_EQ(found.generateString(building, texts), c.found);
        EXPECT_EQ(missing.generateString(building, texts), c.missing);
    }
}

} // namespace
} // namespace halvoro
