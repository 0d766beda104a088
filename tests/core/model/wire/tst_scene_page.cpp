/*
 * Checks how one page of a board's list is read from JSON into typed records. ScenePage reads the
 * counters and passes each entry of the list to the fromJson of its record type; a null entry
 * becomes a null pointer. A record's read error is not swallowed but fails the whole page. The
 * last test runs the same path with the real scene and program types.
 */
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/protocol/bridge/COMM_BR_GET_SCENE.h"
#include "core/protocol/bridge/COMM_BR_GET_SMART_SCENE.h"
#include "core/protocol/bridge/ScenePage.h"
#include "core/support/JsonRead.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

struct TestRecord {
    std::string name;
    static std::shared_ptr<TestRecord> fromJson(const Json& json) {
        // Throws when name is missing or not a text, which is how a bad entry reaches the page.
        return std::make_shared<TestRecord>(TestRecord{json::requiredText(json, "name")});
    }
};

using TestPage = ScenePage<TestRecord>;

} // namespace

TEST(ScenePage, AnEmptyLastPageTakesTheDefaults) {
    // Only done and list are given, so the values checked for append, r and tick are the defaults.
    const TestPage page = TestPage::fromJson(parseJson(R"({"done": 1, "list": []})"));
    EXPECT_EQ(page.done, 1);
    EXPECT_EQ(page.append, 0);
    EXPECT_EQ(page.r, -1);
    EXPECT_EQ(page.tick, 0);
    EXPECT_TRUE(page.list.empty());
}

TEST(ScenePage, ReadsEveryEntryInOrderAndKeepsAbsentOnesAbsent) {
    const TestPage page = TestPage::fromJson(parseJson(
        R"({"r": 0, "tick": 8, "append": 1, "total": 3, "extra": "ignored",
            "list": [{"name": "a"}, null, {"name": "c"}]})"));
    EXPECT_EQ(page.r, 0);
    EXPECT_EQ(page.tick, 8);
    EXPECT_EQ(page.append, 1);
    // Must stop the test on a mismatch, because the lines below index the list.
    ASSERT_EQ(page.list.size(), 3u);
    EXPECT_EQ(page.list[0]->name, "a");
    // The null entry keeps its place, so "c" stays at index 2. Code that walks the list has to
    // check each pointer before using it.
    EXPECT_EQ(page.list[1], nullptr);
    EXPECT_EQ(page.list[2]->name, "c");
}

TEST(ScenePage, APageThatCannotBeReadThrowsForTheHandlerToDrop) {
    // Every text here is valid JSON, so the error comes from reading the page and not from
    // parsing. Nothing is converted: "0", 1.5 and true are all refused where an integer is
    // expected.
    const char* cases[] = {
        R"({"done": 1})",             // no list
        R"({"list": null})",          // list null
        R"({"list": {"name": "a"}})", // list not a list
        R"({"r": "0", "list": []})",  // mistyped integers
        R"({"tick": 1.5, "list": []})",
        R"({"done": true, "list": []})",
        R"({"append": "1", "list": []})",
        R"({"total": "3", "list": []})",
        R"({"list": [7]})",                          // an entry that is no record
        R"({"list": [{"name": "a"}, {"name": 1}]})", // a bad record fails the page
        R"([])",                                     // not an object
        R"("list")",
    };
    for (const char* text : cases)
        EXPECT_THROW(TestPage::fromJson(parseJson(text)), json::JsonReadError) << text;
}

TEST(ScenePage, TheBoardsListsReadIntoScenesAndPrograms) {
    // The id is a text even though it consists of digits; the same field given as the number 5 is
    // refused at the end of this test.
    const auto scenes = COMM_BR_GET_SCENE::fromJson<Scenario>(parseJson(
        R"({"done":1,"append":1,"list":[{"id":"332707","name":"Night","title":""},null]})"));
    ASSERT_EQ(scenes.list.size(), 2u);
    EXPECT_EQ(scenes.list[0]->id, "332707");
    EXPECT_EQ(scenes.list[0]->name, "Night");
    EXPECT_EQ(scenes.list[1], nullptr);
    EXPECT_EQ(scenes.append, 1);

    const auto programs = COMM_BR_GET_SMART_SCENE::fromJson<SmartScenario>(
        parseJson(R"({"done":0,"list":[{"id":"7","name":"Morning","active":1}]})"));
    ASSERT_EQ(programs.list.size(), 1u);
    EXPECT_EQ(programs.list[0]->name, "Morning");
    EXPECT_EQ(programs.list[0]->active, 1);

    // A scene whose id is not a text fails the page.
    EXPECT_THROW(COMM_BR_GET_SCENE::fromJson<Scenario>(parseJson(R"({"list":[{"id":5}]})")),
                 json::JsonReadError);
}
