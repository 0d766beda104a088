/*
 * Checks how a SmartScenario is read in two steps and written back. A list entry brings the name
 * and the active state but no lists; the file read later adds triggers, conditions and thenList
 * and leaves active alone. The written form carries no active.
 */
#include "core/model/scenario/SmartScenario.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/ModelFixtures.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(SmartScenarioTest, ListEntryWithoutListsIsNotLoaded) {
    const auto program =
        SmartScenario::fromJson(parseJson(R"({"id": "17", "name": "Night", "active": 3})"));
    EXPECT_FALSE(program->loaded);
    EXPECT_EQ(program->active, 3);
    EXPECT_TRUE(program->triggers.empty());
    EXPECT_EQ(*program->repeat, SmartScenario::defaultRepeat());
    // A null active reads as 0, while a program made from nothing starts with 1.
    EXPECT_EQ(SmartScenario::fromJson(parseJson(R"({"active": null})"))->active, 0);
    EXPECT_EQ(SmartScenario().active, 1);
}

TEST(SmartScenarioTest, FileKeepsStateFromTheListAndWritesNoActive) {
    SmartScenario program;
    program.active = 2;
    const Json file = parseJson(R"({"id": "17", "name": "Night", "index": 1, "delay": 4,
        "active": 0, "triggers": [{"type": 1}], "thenList": [{"type": 2}],
        "repeat": {"mode": 1, "timeout": 60}})");
    // With false as second argument the file's active 0 is ignored and the 2 set above stays.
    program.fillFromJson(file, false);
    EXPECT_EQ(program.active, 2);
    EXPECT_TRUE(program.loaded);
    EXPECT_TRUE(program.conditions.empty());
    const Json written = program.toJson();
    EXPECT_EQ(test::keysOf(written),
              (std::vector<std::string>{"id", "name", "index", "delay", "triggers", "conditions",
                                        "thenList", "repeat"}));
    EXPECT_EQ(written["repeat"]["timeout"], 60);
    EXPECT_EQ(SmartScenario::fromJson(written)->toJson(), written);
}

TEST(SmartScenarioTest, WrongTypesFailAfterTheKeysBefore) {
    for (const char* bad : {R"({"name": 3})", R"({"triggers": null})", R"({"index": "1"})",
                            R"({"conditions": [3]})", R"({"repeat": []})"})
        EXPECT_THROW(SmartScenario::fromJson(parseJson(bad)), json::JsonReadError) << bad;
    // Keys are read straight into the object and nothing is rolled back: name is set before index
    // throws, so a failed read leaves the program partly filled.
    SmartScenario program;
    EXPECT_THROW(program.fillFromJson(parseJson(R"({"name": "kept", "index": "x"})"), true),
                 json::JsonReadError);
    EXPECT_EQ(program.name, "kept");
}

} // namespace
} // namespace halvoro
