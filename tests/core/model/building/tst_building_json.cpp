/*
 * Checks how a building is read from JSON and written back. The tests fix the defaults for missing
 * keys, which nulls and types the reader accepts, which fields are dropped on the way in or out,
 * and the exact order of the written keys. Reading and writing are not mirror images: some keys
 * are read but not written, and others are written but ignored when read.
 */
#include "core/model/building/Building.h"
#include "core/model/building/SharedItem.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/ModelFixtures.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// A building made in code starts with version 1 and uv -1, while one read from an empty object
// gets 0 for both. Missing lists read as empty, options becomes an empty object and scenario is
// always created, so code after a read need not expect it to be null.
TEST(BuildingJsonTest, ReaderDefaultsDifferFromANewBuilding) {
    const Building fresh;
    EXPECT_EQ(fresh.version, 1);
    EXPECT_EQ(fresh.uv, -1);
    const auto read = Building::fromJson(Json::object());
    EXPECT_EQ(read->version, 0);
    EXPECT_EQ(read->uv, 0);
    EXPECT_TRUE(read->items().empty());
    EXPECT_EQ(*read->options, Json::object());
    ASSERT_NE(read->scenario, nullptr);
}

TEST(BuildingJsonTest, MistypedKeysAndNullListsFailTheRecord) {
    struct Case {
        const char* record;
        bool fails;
    };
    // Null is accepted for single objects and plain values, but not in place of a list. Inside a
    // list it depends on the entry: a null floor is kept, while a region or device that has only
    // some of its keys fails the whole building. No type is converted, so "3" is no version and 1
    // is no boolean.
    const std::vector<Case> cases = {
        {R"({"options": null, "dynamicOptions": null, "user": null, "selectedFloor": null})",
         false},
        {R"({"items": null})", true},
        {R"({"regions": null})", true},
        {R"({"itemGroups": {}})", true},
        {R"({"options": 5})", true},
        {R"({"options": []})", true},
        {R"({"dynamicOptions": 5})", true},
        {R"({"version": "3"})", true},
        {R"({"isSelected": 1})", true},
        {R"({"name": null, "status": null, "uv": null})", false},
        {R"({"regions": [{"id": 1}]})", true},
        {R"({"devices": [{"id": 1, "uid": "u"}]})", true},
        {R"({"floors": [null]})", false},
    };
    for (const Case& c : cases) {
        if (c.fails)
            EXPECT_THROW(Building::fromJson(parseJson(c.record)), json::JsonReadError) << c.record;
        else
            EXPECT_NO_THROW(Building::fromJson(parseJson(c.record))) << c.record;
    }
}

// Follows one record through read, write and read again. balance and sharedOutItems are read but
// not written, so they are lost on the way. isAdmin and scenarioMode are present in the record,
// yet the reader leaves both false.
TEST(BuildingJsonTest, RunTimeAndReadOnlyFieldsDoNotSurviveAWrite) {
    const auto read = Building::fromJson(parseJson(R"({
        "id": 4, "balance": 900, "isAdmin": true, "scenarioMode": true,
        "sharedOutItems": [{"id": 1}], "floors": [null]})"));
    EXPECT_EQ(read->balance, 900);
    EXPECT_EQ(read->sharedOutItems.size(), 1u);
    EXPECT_FALSE(read->isAdmin);
    EXPECT_FALSE(read->scenarioMode);
    ASSERT_EQ(read->floors.size(), 1u);
    EXPECT_EQ(read->floors[0], nullptr);

    // Both flags are set before writing because the writer treats them differently: scenarioMode
    // is written as false whatever its value, whereas isAdmin is written as it stands.
    read->scenarioMode = true;
    read->isAdmin = true;
    const Json written = read->toJson();
    EXPECT_EQ(written["scenarioMode"], false);
    EXPECT_EQ(written["isAdmin"], true);
    EXPECT_EQ(written["floors"], parseJson("[null]"));
    EXPECT_FALSE(written.contains("balance"));
    EXPECT_FALSE(written.contains("sharedOutItems"));

    // The written record says isAdmin is true, and the second read still gives false, so the flag
    // has to be set again by other means after each load.
    const auto again = Building::fromJson(written);
    EXPECT_EQ(again->balance, 0);
    EXPECT_TRUE(again->sharedOutItems.empty());
    EXPECT_FALSE(again->isAdmin);
}

// The lists are compared entry by entry, so a key that is added, removed or moved in the writer
// fails here, and the list must change along with it.
TEST(BuildingJsonTest, WriterKeyOrder) {
    EXPECT_EQ(test::keysOf(Building("b", 1).toJson()),
              (std::vector<std::string>{"id",
                                        "version",
                                        "user_id",
                                        "device_id",
                                        "name",
                                        "description",
                                        "status",
                                        "updateVersion",
                                        "updateName",
                                        "updateDescription",
                                        "uv",
                                        "guest",
                                        "scenarioMode",
                                        "users",
                                        "user",
                                        "selectedFloor",
                                        "items",
                                        "floors",
                                        "regions",
                                        "devices",
                                        "cameras",
                                        "cameraRegions",
                                        "scenarios",
                                        "dynamicOptions",
                                        "options",
                                        "itemGroups",
                                        "itemGroupItems",
                                        "sharedItems",
                                        "isAdmin",
                                        "shouldUpload",
                                        "isSelected",
                                        "users_version"}));
}

} // namespace
} // namespace halvoro
