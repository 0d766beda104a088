// A program and its file on the main board: what is written, byte for byte, what is read back,
// and what reads not.
#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/Then.h"
#include "core/model/scenario/program/actions/ThenScenario.h"
#include "core/model/scenario/program/conditions/TimeCondition.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/JsonWriter.h"
#include "core/support/l10n/AppLocalizations.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// A program of every kind there is, with a repeat rule of its own, as its file holds it.
constexpr const char* kGoldenProgram =
    R"({"id":"1717171717","name":"Evening lights","index":3,"delay":0,)"
    R"("triggers":[{"min1":-30,"min2":1335,"sp1":3,"sp2":0,"type1":2,"type2":1,"type":1,)"
    R"("ut":true,"between":true}],)"
    R"("conditions":[{"min1":480,"min2":0,"sp1":0,"sp2":0,"type1":1,"type2":1,"type":2,)"
    R"("ut":false,"between":false}],)"
    R"("thenList":[{"id":"332707","delay":1500,"type":1},{"id":"9","delay":0,"type":11}],)"
    R"("repeat":{"mode":3,"repeatType":2,"everySomeDays":1,"timeout":0,"days":65,)"
    R"("dateList":[1,80],"from":0,"to":0,"interval":600,"startTime":1717113600}})";

TEST(SmartScenarioTest, TheGoldenFileReadsAndIsWrittenBackByteForByte) {
    const auto program = SmartScenario::fromJson(parseJson(kGoldenProgram));
    EXPECT_TRUE(program->loaded);
    ASSERT_EQ(program->triggers.size(), 1u);
    ASSERT_EQ(program->thenList.size(), 2u);
    EXPECT_EQ(program->thenList[1]->type, 11);
    EXPECT_EQ(program->repeat.startTime, 1717113600000);
    EXPECT_EQ(program->toJson().dump(), kGoldenProgram);
    EXPECT_EQ(program->fileBytes().toStdString(), kGoldenProgram);
}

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
    EXPECT_EQ(written["triggers"][0].dump(), R"({"type":7,"ksTime":0})");
    EXPECT_FALSE(written["triggers"][1].contains("ksTime"));
    EXPECT_EQ(written["conditions"][0].dump(), R"({"type":7})");
}

TEST(SmartScenarioTest, TheActionsOfAProgramAreWrittenWithItsId) {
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
    for (const std::string& tail :
         {std::string(), std::string(3, '\0'), std::string("\b\b\b"), std::string("\0\b\0", 3),
          std::string("\n  \t"), std::string("garbage")}) {
        const Json object = SmartScenario::fileObject(QByteArray::fromStdString(file + tail));
        EXPECT_EQ(object["name"], "Night") << Json(tail).dump();
    }
    EXPECT_EQ(SmartScenario::fileObject(QByteArray("  \n{\"id\":\"5\"}"))["id"], "5");
    for (const QByteArray& bad : {QByteArray(R"({"id":"5")"), QByteArray(), QByteArray("\0\0", 2),
                                  QByteArray("[{}]"), QByteArray("{\"name\":\"\xC3\x28\"}"),
                                  QByteArray(R"("text"})"), QByteArray(R"({"id":"5"}})")})
        EXPECT_ANY_THROW(SmartScenario::fileObject(bad)) << bad.toStdString();
}

TEST(SmartScenarioTest, AListEntryWithoutListsIsNotLoadedAndKeepsTheNewRule) {
    const auto program =
        SmartScenario::fromJson(parseJson(R"({"id": "17", "name": "Night", "active": 3})"));
    EXPECT_FALSE(program->loaded);
    EXPECT_EQ(program->active, 3);
    EXPECT_TRUE(program->triggers.empty());
    EXPECT_TRUE(program->conditions.empty());
    EXPECT_TRUE(program->thenList.empty());
    EXPECT_EQ(program->repeat.toJson(), Repeat().toJson());
    EXPECT_EQ(SmartScenario::fromJson(parseJson(R"({"active": null})"))->active, 0);
    EXPECT_EQ(SmartScenario().active, 1);
}

TEST(SmartScenarioTest, TheFileLeavesTheListsStateAloneAndTheListSetsIt) {
    SmartScenario program;
    program.active = 2;
    Json file = parseJson(kGoldenProgram);
    file["active"] = 0;
    program.fillFromJson(file, false);
    EXPECT_EQ(program.active, 2);
    program.fillFromJson(file, true);
    EXPECT_EQ(program.active, 0);
    // Without "repeat" the rule stays; without a list the list stays.
    program.fillFromJson(parseJson(R"({"id": "1717171717", "repeat": null})"), false);
    EXPECT_EQ(program.repeat.interval, 600);
    EXPECT_EQ(program.triggers.size(), 1u);
    EXPECT_EQ(program.name, "");
}

TEST(SmartScenarioTest, AMistypedKeyFailsTheReadAfterTheKeysBefore) {
    for (const char* bad :
         {R"({"name": 3})", R"({"triggers": null})", R"({"index": "1"})", R"({"active": "1"})",
          R"({"delay": 1.5})", R"({"conditions": [3]})", R"({"thenList": {}})", R"({"repeat": []})",
          R"({"triggers": [{"type": 1, "min1": "0"}]})", R"({"thenList": [{"id": "5"}]})",
          R"({"repeat": {"mode": 0, "repeatType": 4, "everySomeDays": 1, "timeout": 0,
              "days": 0, "startTime": 0}})"})
        EXPECT_THROW(SmartScenario::fromJson(parseJson(bad)), json::JsonReadError) << bad;
    SmartScenario program;
    program.repeat.mode = 2;
    EXPECT_THROW(program.fillFromJson(parseJson(R"({"name": "kept", "index": "x"})"), true),
                 json::JsonReadError);
    EXPECT_EQ(program.name, "kept");
    EXPECT_THROW(
        program.fillFromJson(parseJson(R"({"name": "again", "repeat": {"mode": 1}})"), true),
        json::JsonReadError);
    EXPECT_EQ(program.name, "again");
    EXPECT_EQ(program.repeat.mode, 2) << "a rule that does not read leaves the rule it replaces";
}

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
    EXPECT_EQ(SmartScenario::createNewUniqueID(1717171717999, {}), "1717171717");
    EXPECT_EQ(SmartScenario::createNewUniqueID(1717171717000,
                                               [](std::int64_t id) { return id <= 1717171718; }),
              "1717171719");
}

} // namespace
} // namespace halvoro
