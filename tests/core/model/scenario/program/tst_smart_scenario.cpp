// A program and its file on the main board: what is written, byte for byte, what is read back,
// and what reads not. The file of every kind is written by hand from the kinds' file forms.
#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/Then.h"
#include "core/model/scenario/program/actions/ThenScenario.h"
#include "core/model/scenario/program/conditions/TimeCondition.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/JsonWriter.h"
#include "core/support/l10n/AppLocalizations.h"
#include "testkit/BuildPaths.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>
#include <utility>
#include <vector>

namespace halvoro {
namespace {

// The file of a program that holds every trigger code, a condition and an action of every kind
// and a repeat rule of its own, as the main board keeps it: compact, nothing after the last "}".
QByteArray everyKindFile() {
    QFile file(test::sourceRoot() +
               QStringLiteral("/tests/core/model/scenario/program/fixtures/every_kind.json"));
    // ASSERT_TRUE cannot be used here, as it returns without a value. If the open fails, readAll
    // gives an empty array, which fileObject refuses, so the calling tests fail too.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// fileObject cuts off what follows the last brace and parses the rest; fromJson builds the program
// from that object. Either one throws on bad input.
std::shared_ptr<SmartScenario> programOf(const QByteArray& file) {
    return SmartScenario::fromJson(SmartScenario::fileObject(file));
}

TEST(SmartScenarioTest, TheFileOfEveryKindIsWrittenBackByteForByteWhateverTheBoardPadsItWith) {
    const QByteArray file = everyKindFile();
    ASSERT_FALSE(file.isEmpty());
    // The last tail needs its explicit length 4: without it the array would end at the first NUL.
    for (const QByteArray& tail :
         {QByteArray(), QByteArray(3, '\0'), QByteArray("\b\b\b"), QByteArray("\0\b\0\n", 4)}) {
        // Dumped as JSON, the control characters of the tail show up escaped in a failure message.
        SCOPED_TRACE(Json(tail.toStdString()).dump());
        const auto program = programOf(file + tail);
        EXPECT_TRUE(program->loaded);
        EXPECT_EQ(program->fileBytes().toStdString(), file.toStdString());
        EXPECT_EQ(program->toJson().dump(), file.toStdString());
        // What it wrote reads back as the same program.
        const auto again = programOf(program->fileBytes());
        EXPECT_EQ(again->toJson(), program->toJson());
        EXPECT_EQ(again->repeat.startTime, 1717113600000);
    }
}

template <typename Record> std::type_index kindOf(const Record& record) {
    // For a reference to a class with virtual functions typeid gives the dynamic type, so a record
    // held through its base still yields its own kind.
    return typeid(record);
}

// The records of a list, each as its kind and code.
template <typename Record>
std::vector<std::pair<std::type_index, std::int64_t>>
kindsOf(const std::vector<std::unique_ptr<Record>>& records) {
    std::vector<std::pair<std::type_index, std::int64_t>> kinds;
    for (const auto& record : records)
        kinds.emplace_back(kindOf(*record), record->type);
    return kinds;
}

// The tables in program_kinds drive the check, so a kind or code added there fails here until the
// fixture holds a record of it.
TEST(SmartScenarioTest, TheFileOfEveryKindHoldsEveryKindOfTheTablesUnderEachOfItsCodes) {
    const auto program = programOf(everyKindFile());
    const auto triggers = kindsOf(program->triggers);
    const auto conditions = kindsOf(program->conditions);
    const auto actions = kindsOf(program->thenList);
    const auto holds = [](const auto& kinds, std::type_index kind, std::int64_t code) {
        return std::find(kinds.begin(), kinds.end(), std::pair(kind, code)) != kinds.end();
    };
    for (const auto& kind : program_kinds::conditionKinds) {
        // Only the type of this record is used. The record dies at the end of the statement, but a
        // type_index stays valid without it.
        const std::type_index record = kindOf(*kind.make(nullptr));
        bool asCondition = false;
        for (const std::int64_t code : kind.codes) {
            // Code 0 is not looked for; a record with type 0 reads as an unknown condition, as a
            // later test shows.
            if (code == 0) continue;
            EXPECT_TRUE(holds(triggers, record, code)) << kind.record << " " << code;
            // Each code must be among the triggers, but among the conditions one code of a kind is
            // enough.
            asCondition = asCondition || holds(conditions, record, code);
        }
        EXPECT_TRUE(asCondition) << kind.record;
    }
    for (const auto& kind : program_kinds::actionKinds)
        EXPECT_TRUE(holds(actions, kindOf(*kind.make(nullptr)), kind.code)) << kind.record;
    // A held time on the state kinds' triggers only, and no state of the board's.
    const Json written = program->toJson();
    // Triggers are written in the order they have in memory, so one index serves both lists.
    // ksTime must be there exactly when ksTimeState is not null.
    for (std::size_t i = 0; i < program->triggers.size(); ++i)
        EXPECT_EQ(written["triggers"][i].contains("ksTime"),
                  program->triggers[i]->ksTimeState() != nullptr)
            << written["triggers"][i].dump();
    for (const Json& condition : written["conditions"])
        EXPECT_FALSE(condition.contains("ksTime")) << condition.dump();
    EXPECT_FALSE(written.contains("active"));
}

TEST(SmartScenarioTest, AHeldTimeOffAStateTriggerAndTheBoardsStateAreReadButNotWritten) {
    const QByteArray file = everyKindFile();
    Json stored = parseJson(file.toStdString());
    stored["active"] = 2;
    // The held times already in the fixture are written back, so overwriting them would change the
    // bytes expected at the end.
    for (Json& trigger : stored["triggers"])
        if (!trigger.contains("ksTime")) trigger["ksTime"] = 5000;
    for (Json& condition : stored["conditions"])
        condition["ksTime"] = 5000;
    const auto program = SmartScenario::fromJson(stored);
    EXPECT_EQ(program->active, 2);
    // A state kind among the conditions holds the time it read, until the next save.
    for (const auto& condition : program->conditions)
        if (const KSTimeCondition* held = condition->ksTimeState()) {
            EXPECT_EQ(held->ksTime, 5000);
        }
    // The comparison is with the bytes from before the keys were added: active and the extra held
    // times must leave no trace.
    EXPECT_EQ(program->fileBytes().toStdString(), file.toStdString());
}

TEST(SmartScenarioTest, AnUnknownConditionIsANewTimeConditionAndAnUnknownActionKeepsItsCode) {
    const QByteArray file = everyKindFile();
    Json stored = parseJson(file.toStdString());
    // Nothing of this record survives: id, st and ksTime go, and since a time condition is not a
    // state kind, no ksTime is written in their place.
    stored["triggers"].push_back(parseJson(R"({"type": 99, "id": 31, "st": 1, "ksTime": 5000})"));
    // min1 and between are keys of a time condition, but under type 0 they are not taken over: the
    // result has min1 0 and between false.
    stored["conditions"].push_back(parseJson(R"({"type": 0, "min1": 300, "between": true})"));
    // The unknown action keeps id, delay and its code 11, while item is dropped. The keys come out
    // in the record's own order.
    stored["thenList"].push_back(parseJson(R"({"item": 3, "id": "9", "type": 11, "delay": 40})"));
    Json expected = parseJson(file.toStdString());
    const Json fresh = parseJson(R"({"min1":0,"min2":0,"sp1":0,"sp2":0,"type1":1,"type2":1,)"
                                 R"("type":1,"ut":false,"between":false})");
    expected["triggers"].push_back(fresh);
    expected["conditions"].push_back(fresh);
    expected["thenList"].push_back(parseJson(R"({"id":"9","delay":40,"type":11})"));
    EXPECT_EQ(SmartScenario::fromJson(stored)->fileBytes().toStdString(), expected.dump());
}

TEST(SmartScenarioTest, SavedUnderAnotherIdItsMusicNamesThatProgram) {
    const auto program = programOf(everyKindFile());
    // The id is changed after the read. Music gets its scenId from the program when it is written,
    // so both music actions must show the new id and not one kept from the file.
    program->id = "1717171718";
    const Json written = program->toJson();
    std::vector<Json> musicOf;
    for (const Json& action : written["thenList"])
        if (action.contains("music")) musicOf.push_back(action["music"]["scenId"]);
    EXPECT_EQ(musicOf, (std::vector<Json>{"1717171718", "1717171718"}));
}

// The new rule has everySomeDays 1 and 0 or an empty list elsewhere. active is set to 2 here but
// has no key in the file.
TEST(SmartScenarioTest, ANewProgramWritesEmptyListsAndTheNewRuleButNoState) {
    SmartScenario program;
    program.active = 2;
    EXPECT_EQ(program.fileBytes().toStdString(),
              R"({"id":"","name":"","index":0,"delay":0,"triggers":[],"conditions":[],)"
              R"("thenList":[],"repeat":{"mode":0,"repeatType":0,"everySomeDays":1,"timeout":0,)"
              R"("days":0,"dateList":[],"from":0,"to":0,"interval":0,"startTime":0}})");
}

// A state kind, as the kinds that watch an item's state are.
class HeldState final : public SmartScenarioCondition, public KSTimeCondition {
public:
    HeldState() : SmartScenarioCondition(7) {}
    // Writes no ksTime itself, so one in the result can only come from the way the program writes
    // its triggers.
    void writeMembers(JsonWriter& out) const override { out.member("type", type); }
    std::string generateString(bool, const Building&, const AppLocalizations&) const override {
        return {};
    }
    std::string_view getIcon() const override { return "LampOff"; }
};

TEST(SmartScenarioTest, AStatesUnchangedTimeIsWrittenOnTriggersOnly) {
    SmartScenario program;
    program.triggers.push_back(std::make_unique<HeldState>());
    program.triggers.push_back(std::make_unique<TimeCondition>());
    auto held = std::make_unique<HeldState>();
    held->ksTime = 5000;
    program.conditions.push_back(std::move(held));
    const Json written = program.toJson();
    // The held time comes after the record's own members and is written even when it is 0. The
    // condition holds 5000 and shows none: the list a record is in decides, not the value.
    EXPECT_EQ(written["triggers"][0].dump(), R"({"type":7,"ksTime":0})");
    EXPECT_FALSE(written["triggers"][1].contains("ksTime"));
    EXPECT_EQ(written["conditions"][0].dump(), R"({"type":7})");
}

TEST(SmartScenarioTest, TheActionsOfAProgramAreWrittenWithItsId) {
    // This action writes the id it is handed, which shows what the program passes to writeMembers.
    struct SeesItsProgram final : Then {
        SeesItsProgram() : Then(6) {}
        void writeMembers(JsonWriter& out, std::string_view scenId) const override {
            out.member("scenId", scenId).member("type", type).member("delay", delay);
        }
        std::string generateString(const Building&, const AppLocalizations&) const override {
            return {};
        }
        std::string_view getIcon() const override { return "Music"; }
    };
    SmartScenario program;
    program.id = "1717171717";
    program.thenList.push_back(std::make_unique<SeesItsProgram>());
    EXPECT_EQ(program.toJson()["thenList"][0].dump(),
              R"({"scenId":"1717171717","type":6,"delay":0})");
}

TEST(SmartScenarioTest, AFileReadsUpToItsLastBraceWhateverFollows) {
    const std::string file = R"({"id":"5","name":"Night"})";
    // The explicit lengths keep the NULs in the strings. None of the tails holds a "}", because
    // the cut is made at the last one: a brace in the tail would count as part of the object.
    for (const std::string& tail :
         {std::string(), std::string(3, '\0'), std::string("\b\b\b"), std::string("\0\b\0", 3),
          std::string("\n  \t"), std::string("garbage")}) {
        const Json object = SmartScenario::fileObject(QByteArray::fromStdString(file + tail));
        EXPECT_EQ(object["name"], "Night") << Json(tail).dump();
    }
    EXPECT_EQ(SmartScenario::fileObject(QByteArray("  \n{\"id\":\"5\"}"))["id"], "5");
    // The cut does not mend bad text. [{}] becomes [{} and no longer parses, and a second closing
    // brace stays in and breaks the parse. The bytes C3 28 are not valid UTF-8, as 28 cannot
    // follow C3. The empty file and the one of NULs have no brace at all.
    for (const QByteArray& bad : {QByteArray(R"({"id":"5")"), QByteArray(), QByteArray("\0\0", 2),
                                  QByteArray("[{}]"), QByteArray("{\"name\":\"\xC3\x28\"}"),
                                  QByteArray(R"("text"})"), QByteArray(R"({"id":"5"}})")})
        EXPECT_ANY_THROW(SmartScenario::fileObject(bad)) << bad.toStdString();
}

TEST(SmartScenarioTest, AListEntryWithoutListsIsNotLoadedAndKeepsTheNewRule) {
    const auto program =
        SmartScenario::fromJson(parseJson(R"({"id": "17", "name": "Night", "active": 3})"));
    // The empty lists below do not mean an empty program: loaded tells that the object had no
    // lists.
    EXPECT_FALSE(program->loaded);
    EXPECT_EQ(program->active, 3);
    EXPECT_TRUE(program->triggers.empty());
    EXPECT_TRUE(program->conditions.empty());
    EXPECT_TRUE(program->thenList.empty());
    EXPECT_EQ(program->repeat.toJson(), Repeat().toJson());
    // A null active reads as 0, inactive, while a program made without a file starts at 1, ready.
    EXPECT_EQ(SmartScenario::fromJson(parseJson(R"({"active": null})"))->active, 0);
    EXPECT_EQ(SmartScenario().active, 1);
}

TEST(SmartScenarioTest, TheFileLeavesTheListsStateAloneAndTheListSetsIt) {
    SmartScenario program;
    program.active = 2;
    Json file = parseJson(everyKindFile().toStdString());
    file["active"] = 0;
    // The second argument decides whether active is taken: with false the 0 in the object is
    // passed over and the 2 stays.
    program.fillFromJson(file, false);
    EXPECT_EQ(program.active, 2);
    program.fillFromJson(file, true);
    EXPECT_EQ(program.active, 0);
    // Without "repeat" the rule stays; without a list the list stays.
    program.fillFromJson(parseJson(R"({"id": "1717171717", "repeat": null})"), false);
    // 600 and 17 come from the fixture read before and outlast an object without them; a null
    // repeat counts as none. The name is treated otherwise: without its key it ends up empty.
    EXPECT_EQ(program.repeat.interval, 600);
    EXPECT_EQ(program.triggers.size(), 17u);
    EXPECT_EQ(program.name, "");
}

TEST(SmartScenarioTest, AMistypedKeyFailsTheReadAfterTheKeysBefore) {
    // A list may be left out but may not be null, while the tests above accept null for active and
    // repeat. An error inside a single record or the rule fails the whole read.
    for (const char* bad :
         {R"({"name": 3})", R"({"triggers": null})", R"({"index": "1"})", R"({"active": "1"})",
          R"({"delay": 1.5})", R"({"conditions": [3]})", R"({"thenList": {}})", R"({"repeat": []})",
          R"({"triggers": [{"type": 1, "min1": "0"}]})", R"({"thenList": [{"id": "5"}]})",
          R"({"repeat": {"mode": 0, "repeatType": 4, "everySomeDays": 1, "timeout": 0,
              "days": 0, "startTime": 0}})"})
        EXPECT_THROW(SmartScenario::fromJson(parseJson(bad)), json::JsonReadError) << bad;
    SmartScenario program;
    program.repeat.mode = 2;
    // name is read before index, so it is already set when index fails. A failed fill is not
    // undone; a caller that needs the old program whole must fill another object.
    EXPECT_THROW(program.fillFromJson(parseJson(R"({"name": "kept", "index": "x"})"), true),
                 json::JsonReadError);
    EXPECT_EQ(program.name, "kept");
    EXPECT_THROW(
        program.fillFromJson(parseJson(R"({"name": "again", "repeat": {"mode": 1}})"), true),
        json::JsonReadError);
    EXPECT_EQ(program.name, "again");
    EXPECT_EQ(program.repeat.mode, 2) << "a rule that does not read leaves the rule it replaces";
}

// A range is a TimeCondition with between set; the held state and the plain time condition do not
// count. The swap moves the range to the triggers, so both lists are shown to be searched.
TEST(SmartScenarioTest, ARangeTimeConditionIsFoundAmongTriggersOrConditions) {
    SmartScenario program;
    EXPECT_FALSE(program.hasRangeTimeCondition());
    program.triggers.push_back(std::make_unique<HeldState>());
    program.triggers.push_back(std::make_unique<TimeCondition>());
    EXPECT_FALSE(program.hasRangeTimeCondition());
    auto range = std::make_unique<TimeCondition>();
    range->between = true;
    program.conditions.push_back(std::move(range));
    EXPECT_TRUE(program.hasRangeTimeCondition());
    std::swap(program.triggers, program.conditions);
    EXPECT_TRUE(program.hasRangeTimeCondition());
}

TEST(SmartScenarioTest, ItsStateIsDescribedInTheLanguageShown) {
    // The unknown code 7 is described like 0, as inactive.
    const struct {
        std::int64_t active;
        const char* english;
        const char* persian;
    } cases[] = {
        {1, "Program is ready to run", "برنامه آماده اجرا است"},
        {2, "Program has just been run and can be run again after the specified time",
         "برنامه به تازگی اجرا شده و پس از زمان تعیین شده دوباره قابل اجراست"},
        {3, "Program will not run according to today's schedule",
         "برنامه طبق زمان بندی امروز اجرا نمی شود"},
        {0, "Program is inactive", "برنامه غیرفعال است"},
        {7, "Program is inactive", "برنامه غیرفعال است"},
    };
    for (const auto& c : cases) {
        SmartScenario program;
        program.active = c.active;
        EXPECT_EQ(program.statusString(AppLocalizations(Language::English)), c.english);
        EXPECT_EQ(program.statusString(AppLocalizations(Language::Persian)), c.persian);
    }
    SmartScenario ready;
    EXPECT_EQ(ready.statusString(AppLocalizations(Language::Arabic)), "البرنامج جاهز للتشغيل");
}

TEST(SmartScenarioTest, ANewIdIsTheSecondSinceTheEpochOrTheFirstLaterOneFree) {
    // Milliseconds are cut, not rounded: 1717171717999 / 1000 gives 1717171717. With an empty
    // second argument no id counts as taken.
    EXPECT_EQ(SmartScenario::createNewUniqueID(1717171717999, {}), "1717171717");
    // The function answers whether an id is taken. 1717171717 and 1717171718 are, so the first
    // free one is 1717171719.
    EXPECT_EQ(SmartScenario::createNewUniqueID(1717171717000,
                                               [](std::int64_t id) { return id <= 1717171718; }),
              "1717171719");
}

} // namespace
} // namespace halvoro
