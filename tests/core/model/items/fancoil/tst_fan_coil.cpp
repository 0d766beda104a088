#include "core/model/items/fancoil/AirConditioner.h"
#include "core/model/items/fancoil/FanCoil.h"
#include "core/model/items/fancoil/MultiSpeedFan.h"
#include "core/model/items/fancoil/ThermostaticController.h"
#include "core/support/JsonRead.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;
using test::RecordWorld;

namespace {

class FanCoilTest : public test::KindTest<FanCoil> {
protected:
    FanCoilTest() : KindTest(ItemTypes::fanCoil) {}

    struct Fields {
        std::int64_t st, mode, speed, maxSpeed, autoSpeed, valveMode, minTemp, maxTemp;
        double env;
        friend bool operator==(const Fields&, const Fields&) = default;
    };
    Fields fields() const {
        return {unit->st,        unit->mode,    unit->speed,   unit->maxSpeed, unit->autoSpeed,
                unit->valveMode, unit->minTemp, unit->maxTemp, unit->env};
    }

    const std::shared_ptr<FanCoil>& unit = item;
};

TEST_F(FanCoilTest, ANewUnitStartsAtTheDefaults) {
    EXPECT_EQ(fields(), (Fields{0, 0, 0, 10, 0, 0, 23, 27, 25.0}));
}

TEST_F(FanCoilTest, BoardReportGivesTheFields) {
    const struct {
        const char* report;
        Fields after;
        bool redraws;
    } cases[] = {
        {R"({"st": 1, "mode": 1, "speed": 3, "maxSpeed": 5, "auto": 1, "valveMode": 2,
             "env": 22.5, "minTemp": 21, "maxTemp": 22, "isValid": true, "temp": "any"})",
         {1, 1, 3, 5, 1, 2, 21, 22, 22.5},
         true},
        {R"({"minTemp": 0, "maxTemp": 0})", {1, 1, 3, 5, 1, 2, 16, 32, 22.5}, true},
        {R"({"valveMode": "x", "env": 23.25})", {1, 1, 3, 5, 1, 2, 16, 32, 23.25}, true},
        {R"({"valveMode": null, "env": 24})", {1, 1, 3, 5, 1, 2, 16, 32, 24.0}, true},
        {R"({"com": 2, "id": 9, "temp": 40.5})", {1, 1, 3, 5, 1, 2, 16, 32, 24.0}, false},
        {R"({"mode": 5, "st": 2})", {2, 5, 3, 5, 1, 2, 16, 32, 24.0}, true},
    };
    for (const auto& c : cases) {
        const int before = redraws;
        unit->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(fields(), c.after) << c.report;
        EXPECT_EQ(redraws > before, c.redraws) << c.report;
    }
}

TEST_F(FanCoilTest, AMistypedValueEndsTheReportKeepsWhatCameBeforeAndDoesNotRedraw) {
    const struct {
        const char* report;
        std::int64_t st;
    } cases[] = {
        {R"({"st": 1, "mode": "1"})", 1},     {R"({"st": 0, "isValid": 1, "valveMode": 2})", 0},
        {R"({"st": 1, "env": "22.5"})", 1},   {R"({"st": 0, "minTemp": 21.5})", 0},
        {R"({"st": 1, "maxTemp": "27"})", 1},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(unit->onUpdateItem(parseJson(c.report)), json::JsonReadError) << c.report;
        EXPECT_EQ(unit->st, c.st) << "keys before the fault stay applied: " << c.report;
    }
    EXPECT_EQ(unit->valveMode, 0) << "nothing after the fault is applied";
    EXPECT_EQ(redraws, 0);
}

TEST_F(FanCoilTest, EachCommandSendsEveryValueAndSaysWhetherItSwitches) {
    unit->onUpdateItem(parseJson(R"({"st": 0, "mode": 1, "speed": 3, "minTemp": 21,
        "maxTemp": 22, "auto": 0, "valveMode": 2})"));
    const std::string id = std::to_string(unit->id);
    const struct {
        const char* name;
        std::function<void()> act;
        const char* telegram;
    } cases[] = {
        {"tap on an unit that is off", [&] { unit->toggle(); },
         R"("com":2,"st":1,"mode":1,"speed":3,"minTemp":21,"maxTemp":22,"auto":0,"valveMode":2})"},
        {"speed", [&] { unit->sendUpdateCommand({.speed = 7}); },
         R"("com":1,"st":0,"mode":1,"speed":7,"minTemp":21,"maxTemp":22,"auto":0,"valveMode":2})"},
        {"set point", [&] { unit->sendUpdateCommand({.minTemp = 25, .maxTemp = 26}); },
         R"("com":1,"st":0,"mode":1,"speed":3,"minTemp":25,"maxTemp":26,"auto":0,"valveMode":2})"},
        {"auto, mode and valve",
         [&] { unit->sendUpdateCommand({.mode = 0, .autoSpeed = 1, .valveMode = 1}); },
         R"("com":1,"st":0,"mode":0,"speed":3,"minTemp":21,"maxTemp":22,"auto":1,"valveMode":1})"},
        {"switching off", [&] { unit->sendUpdateCommand({.st = 0}); },
         R"("com":2,"st":0,"mode":1,"speed":3,"minTemp":21,"maxTemp":22,"auto":0,"valveMode":2})"},
    };
    for (const auto& c : cases) {
        world.session.sent.clear();
        c.act();
        EXPECT_EQ(sentTelegram(), R"({"id":)" + id + "," + c.telegram) << c.name;
    }
    EXPECT_EQ(unit->st, 0) << "sending changes no field";
    EXPECT_EQ(unit->speed, 3);
    for (const std::int64_t state : {1, 2, -1}) {
        unit->onUpdateItem(Json{{"st", state}});
        unit->toggle();
        EXPECT_EQ(parseJson(sentTelegram())["st"], 0) << "only 0 counts as off: " << state;
    }
}

TEST(FanCoilFamily, EveryMemberReadsTheSameReport) {
    RecordWorld world;
    const std::vector<std::shared_ptr<FanCoilCommonInterface>> members = {
        world.item<FanCoil>(ItemTypes::fanCoil),
        world.item<AirConditioner>(ItemTypes::airConditioner),
        world.item<ThermostaticController>(ItemTypes::thermostaticController),
        world.item<MultiSpeedFan>(ItemTypes::multiSpeedFan)};
    for (const auto& member : members) {
        member->onUpdateItem(parseJson(R"({"st": 1, "maxTemp": 0, "env": 19.5})"));
        EXPECT_EQ(member->maxTemp, 32);
        EXPECT_EQ(member->env, 19.5);
    }
}

} // namespace
