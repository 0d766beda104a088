#include "core/model/items/fan/Fan.h"
#include "core/support/JsonRead.h"
#include "testkit/RecordWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

namespace {

TEST(Fan, BoardReportGivesTheFieldsAndAnIncompleteSensorEndsIt) {
    RecordWorld world;
    const auto fan = world.item<Fan>(ItemTypes::fan);
    test::Redraws redraws(*fan);
    fan->onUpdateItem(parseJson(R"({"st": 1, "keyId": 7, "byKey": true, "hasSchedule": false,
        "sen": {"id": 12, "st": 1, "timeout": 30000}})"));
    EXPECT_EQ(std::tuple(fan->st, fan->keyId, fan->byKey, fan->hasSchedule),
              std::tuple(std::int64_t(1), std::int64_t(7), true, false));
    EXPECT_EQ(fan->sensor.toJson(), parseJson(R"({"id": 12, "st": 1, "timeout": 30000})"));
    EXPECT_EQ(redraws, 1);
    fan->onUpdateItem(parseJson(R"({"reset": 1})"));
    EXPECT_EQ(fan->st, 0);
    EXPECT_EQ(redraws, 2);
    EXPECT_THROW(fan->onUpdateItem(parseJson(R"({"st": 1, "sen": {"id": 14, "st": 0}})")),
                 json::JsonReadError);
    EXPECT_EQ(fan->st, 1);
    EXPECT_EQ(fan->sensor.id, 14) << "the keys before the fault stay";
    EXPECT_EQ(redraws, 2);
}

TEST(Fan, ATapSwitchesOnFromAnyStateButOneAndTheSensorRecordFollowsItsRules) {
    RecordWorld world;
    const auto fan = world.item<Fan>(ItemTypes::fan);
    fan->onUpdateItem(parseJson(R"({"sen": {"id": 12, "st": 0, "timeout": 20000}})"));
    const struct { std::int64_t st, sent; } taps[] = {{0, 1}, {1, 0}, {2, 1}};
    for (const auto& tap : taps) {
        fan->st = tap.st;
        world.session.sent.clear();
        fan->onClick();
        EXPECT_EQ(world.session.sent.packets().at(0)["st"], tap.sent) << tap.st;
    }
    const struct {
        SensorChange change;
        const char* sen;
    } cases[] = {
        {{.sensorId = 0}, R"({"id": 0, "st": 1, "timeout": 10000})"},
        {{.timeout = 90000}, R"({"id": 12, "st": 0, "timeout": 90000})"},
        {{.status = 1}, R"({"id": 12, "st": 1, "timeout": 20000})"},
    };
    for (const auto& c : cases) {
        world.session.sent.clear();
        fan->sendSetSensorCommand(c.change);
        const Json sent = world.session.sent.packets().at(0);
        EXPECT_EQ(sent["com"], 13);
        EXPECT_EQ(sent["sen"], parseJson(c.sen)) << c.sen;
    }
    EXPECT_EQ(fan->sensor.timeout, 20000) << "the record waits for the board";
}

} // namespace
