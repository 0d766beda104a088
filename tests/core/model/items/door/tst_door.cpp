#include "core/model/items/door/Door.h"
#include "core/support/JsonRead.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

class DoorTest : public test::KindTest<Door> {
protected:
    DoorTest() : KindTest(ItemTypes::door) {}

    const std::shared_ptr<Door>& door = item;
};

TEST_F(DoorTest, BoardReportGivesTheFieldsWithResetBeforeState) {
    EXPECT_EQ(door->st, 1) << "a new door is closed";
    struct Case {
        const char* report;
        std::int64_t st, keyId;
        bool byKey, hasSchedule;
        std::int64_t sensorId, sensorSt, timeout;
    };
    const Case cases[] = {
        {R"({"st": 2})", 2, 0, false, false, 0, 0, 10000},
        {R"({"reset": 0})", 1, 0, false, false, 0, 0, 10000},
        {R"({"reset": 0, "st": 2})", 2, 0, false, false, 0, 0, 10000},
        {R"({"reset": null})", 1, 0, false, false, 0, 0, 10000},
        {R"({"st": 3, "keyId": 41, "byKey": true, "hasSchedule": true})", 3, 41, true, true, 0, 0,
         10000},
        {R"({"sen": {"id": 8, "st": 1, "timeout": 4000}})", 3, 41, true, true, 8, 1, 4000},
        {R"({"com": 7, "id": 3})", 3, 41, true, true, 8, 1, 4000},
    };
    for (const Case& c : cases) {
        door->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(door->st, c.st) << c.report;
        EXPECT_EQ(door->keyId, c.keyId) << c.report;
        EXPECT_EQ(door->byKey, c.byKey) << c.report;
        EXPECT_EQ(door->hasSchedule, c.hasSchedule) << c.report;
        EXPECT_EQ(door->sensor.id, c.sensorId) << c.report;
        EXPECT_EQ(door->sensor.st, c.sensorSt) << c.report;
        EXPECT_EQ(door->sensor.timeout, c.timeout) << c.report;
    }
    EXPECT_EQ(redraws, 6) << "each report that changed something redrew, once";
}

TEST_F(DoorTest, MistypedOrMissingValueEndsTheReportWithoutRedrawing) {
    struct Case {
        const char* report;
        std::int64_t st, sensorId;
    };
    const Case cases[] = {
        {R"({"st": 2, "sen": {"id": 5}})", 2, 5},
        {R"({"reset": 1, "st": "2"})", 1, 5},
        {R"({"st": 2, "byKey": 1})", 2, 5},
        {R"({"st": 1, "sen": {"id": 6, "st": true, "timeout": 1}})", 1, 6},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(door->onUpdateItem(parseJson(c.report)), json::JsonReadError) << c.report;
        EXPECT_EQ(door->st, c.st) << c.report;
        EXPECT_EQ(door->sensor.id, c.sensorId) << c.report;
    }
    EXPECT_EQ(redraws, 0);
}

TEST_F(DoorTest, EachButtonSendsItsState) {
    const std::int64_t id = test::itemIdOf(ItemTypes::door);
    for (const std::int64_t state : {2, 1, 3}) {
        door->sendOnOffCommand(state);
        const auto packets = world.session.sent.packets();
        world.session.sent.clear();
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(packets[0].dump(), Json({{"id", id}, {"com", 2}, {"state", state}}).dump());
    }
    EXPECT_EQ(door->st, 1) << "the state waits for the board";
}

TEST_F(DoorTest, LogLabelsReadAsTheDoorsStates) {
    const auto tags = door->logTags();
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].key, "st");
    EXPECT_EQ(tags[0].labels.at("2").text, "باز کردن") << "2 is open";
    EXPECT_EQ(tags[0].labels.at("1").text, "بستن") << "1 is closed";
    EXPECT_EQ(tags[0].labels.at("3").text, "توقف");
    EXPECT_EQ(tags[0].labels.at("0").text, "توقف");
}

} // namespace
