/*
 * Feeds JSON reports from the board to an RGB light and checks the fields they set, then calls the
 * light's actions and checks the packets they send. The two directions are separate: a report
 * changes the light and may redraw it, while an action only sends, and the light keeps its state
 * until the board reports. The fixture's redraws counter and sentPacket make both visible. Table
 * cases share one light and run in order, so values from one row carry into the next.
 */
#include "core/model/items/rgb/Rgb.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;

namespace {

class RgbTest : public test::KindTest<Rgb> {
protected:
    RgbTest() : KindTest(ItemTypes::rgbLight) {}

    // Another name for the base's item. The base is constructed first, so the item member exists
    // when the reference binds to it.
    const std::shared_ptr<Rgb>& light = item;
};

// Green and blue are taken from a report whatever its id, red only when the id is the light's own.
// So row one keeps red at 255, row two sets it to 10, and rows three and four leave it at 10
// despite r being 40 and 0. Fields a report lacks keep their value. Mode 2 turns multiColor on,
// mode 3 leaves it on and mode 1 turns it off. Green 300 wraps to 44, which is 300 - 256.
TEST_F(RgbTest, BoardReportGivesTheFieldsAndRedNeedsTheLightsOwnId) {
    const std::string own = std::to_string(light->id);
    const struct {
        std::string report;
        std::int64_t st;
        Color color;
        bool multiColor;
        std::int64_t count, changeMs, keyId;
    } cases[] = {
        {R"({"st": 1, "r": 10, "g": 20, "b": 30})", 1, Color::opaque(255, 20, 30), false, 1, 1000,
         0},
        {R"({"id": )" + own + R"(, "r": 10, "g": 21, "b": 31})", 1, Color::opaque(10, 21, 31),
         false, 1, 1000, 0},
        {R"({"id": 99999, "r": 40, "g": 41, "b": 42, "com": 2})", 1, Color::opaque(10, 41, 42),
         false, 1, 1000, 0},
        {R"({"r": 0, "mode": 2, "cn": 4, "swt": 0})", 1, Color::opaque(10, 41, 42), true, 4, 0, 0},
        {R"({"mode": 3, "keyId": 7, "keySt": 1, "byKey": true})", 1, Color::opaque(10, 41, 42),
         true, 4, 0, 7},
        {R"({"mode": 1, "st": 2, "g": 300})", 2, Color::opaque(10, 44, 42), false, 4, 0, 7},
    };
    for (const auto& c : cases) {
        light->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(light->st, c.st) << c.report;
        EXPECT_EQ(light->color, c.color) << c.report;
        EXPECT_EQ(light->multiColor, c.multiColor) << c.report;
        EXPECT_EQ(light->colorList.count, c.count) << c.report;
        EXPECT_EQ(light->colorList.colorChangeTimeMs, c.changeMs) << c.report;
        EXPECT_EQ(light->keyId, c.keyId) << c.report;
    }
    // Set by the fifth report and kept by the sixth, which does not mention it.
    EXPECT_TRUE(light->byKey);
    const int before = redraws;
    light->onUpdateItem(parseJson(R"({"com": 2, "r": 0, "mode": 3})"));
    EXPECT_EQ(redraws, before) << "a board message that changes nothing shown does not redraw";
}

TEST_F(RgbTest, ColourListIsReplacedWholeAndAListBeyondTwelveSlotsIsCut) {
    // A colour that is neither black nor in the report, so a slot the new list failed to reset
    // would show.
    light->colorList.colors.fill(Color::opaque(9, 9, 9));
    light->onUpdateItem(parseJson(R"({"colors": [{"r": 255, "g": 0, "b": 0}]})"));
    EXPECT_EQ(light->colorList.colors[0], Color::opaque(255, 0, 0));
    for (std::size_t slot = 1; slot < 12; ++slot)
        EXPECT_EQ(light->colorList.colors[slot], colors::black) << slot;

    // Three more than the light has slots: entries 12 to 14 are dropped, and slot 11 gets the
    // entry whose red is 11.
    Json fifteen = Json::array();
    for (int slot = 0; slot < 15; ++slot)
        fifteen.push_back(Json{{"r", slot}, {"g", 1}, {"b", 2}});
    light->onUpdateItem(Json{{"colors", fifteen}});
    EXPECT_EQ(light->colorList.colors[11], Color::opaque(11, 1, 2));
}

TEST_F(RgbTest, SensorRecordIsReadWholeWithOpaqueColoursAndNoSensorMeansInactive) {
    light->onUpdateItem(parseJson(R"({"sen": {"id": 0, "st": 1, "timeout": 5000,
        "onColor": {"r": 1, "g": 2, "b": 3}, "offColor": {"r": 0, "g": 0, "b": 0}}})"));
    // The record is taken over as sent except for st, which drops from 1 to 0 because id 0 means
    // no sensor.
    EXPECT_EQ(light->sensor.toJson(), parseJson(R"({"id": 0, "st": 0, "timeout": 5000,
        "onColor": {"r": 1, "g": 2, "b": 3}, "offColor": {"r": 0, "g": 0, "b": 0}})"));
    // Alpha is checked on its own because the JSON form of the sensor has no key for it.
    EXPECT_EQ(light->sensor.onColor.a, 255);
}

// The faults are, in turn, a list entry without g, a sensor without offColor, a count given as
// text, and an object where a list belongs. The first report still fills slot 0 before it fails,
// and the later ones leave that colour alone.
TEST_F(RgbTest, AFaultyValueEndsTheReportKeepsWhatCameBeforeAndDoesNotRedraw) {
    const struct {
        const char* report;
        Color slot0, slot1;
    } cases[] = {
        {R"({"st": 1, "colors": [{"r": 5, "g": 6, "b": 7}, {"r": 1, "b": 2}], "mode": 2})",
         Color::opaque(5, 6, 7), colors::black},
        {R"({"st": 1, "sen": {"id": 4, "st": 1, "timeout": 1,
            "onColor": {"r": 1, "g": 2, "b": 3}}})",
         Color::opaque(5, 6, 7), colors::black},
        {R"({"st": 1, "cn": "3"})", Color::opaque(5, 6, 7), colors::black},
        {R"({"st": 1, "colors": {"r": 1}})", Color::opaque(5, 6, 7), colors::black},
    };
    for (const auto& c : cases) {
        // Reset for each report, so finding 1 afterwards proves that st was applied before the
        // fault was met.
        light->st = 0;
        redraws = 0;
        EXPECT_THROW(light->onUpdateItem(parseJson(c.report)), json::JsonReadError) << c.report;
        EXPECT_EQ(light->st, 1) << c.report;
        EXPECT_EQ(light->colorList.colors[0], c.slot0) << c.report;
        EXPECT_EQ(light->colorList.colors[1], c.slot1) << c.report;
        EXPECT_EQ(redraws, 0) << c.report;
    }
    EXPECT_FALSE(light->multiColor) << "the keys after a fault are not applied";
    EXPECT_EQ(light->sensor.id, 0) << "a sensor record missing a key replaces nothing";
    EXPECT_EQ(light->colorList.count, 1);
}

TEST_F(RgbTest, EachActionSendsItsTelegram) {
    // What prepare sets stays set for later rows: the state 2 from the third row lasts to the end,
    // and the timeout of 60000 shows up again in the "link off" telegram.
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> act;
        const char* telegram;
    } cases[] = {
        {"default light switched on", [] {}, [&] { light->sendOnOff(true); },
         R"({"com": 2, "a": 255, "r": 255, "g": 255, "b": 255, "mode": 1, "st": 1, "swt": 1000,
             "cn": 1})"},
        {"tap while off", [&] { light->st = 0; }, [&] { light->onClick(); },
         R"({"com": 2, "a": 255, "r": 255, "g": 255, "b": 255, "mode": 1, "st": 1, "swt": 1000,
             "cn": 1})"},
        {"tap while in state 2", [&] { light->st = 2; }, [&] { light->onClick(); },
         R"({"com": 2, "a": 255, "r": 255, "g": 255, "b": 255, "mode": 1, "st": 0, "swt": 1000,
             "cn": 1})"},
        {"transparent black as it is on getOnOffCommand",
         [&] { light->color = Color::fromArgb(0); }, [&] { light->sendOnOff(true); },
         R"({"com": 2, "a": 0, "r": 0, "g": 0, "b": 0, "mode": 1, "st": 1, "swt": 1000,
             "cn": 1})"},
        {"transparent black switched on goes white", [&] { light->color = Color::fromArgb(0); },
         [&] { light->sendOnOffCommand({.st = 1}); },
         R"({"com": 2, "a": 255, "r": 255, "g": 255, "b": 255, "mode": 1, "st": 1, "swt": 1000,
             "cn": 1})"},
        {"slot colour with the light's count", [&] { light->colorList.count = 3; },
         [&] { light->sendColorSlot(2, Color::opaque(1, 2, 3)); },
         R"({"com": 15, "index": 2, "r": 1, "g": 2, "b": 3, "cn": 3})"},
        {"sensor removed: active, own timeout and colours", [&] { light->sensor.timeout = 60000; },
         [&] { light->sendSetSensorCommand({.sensorId = 0}); },
         R"({"com": 13, "sen": {"id": 0, "st": 1, "timeout": 60000,
             "onColor": {"r": 255, "g": 255, "b": 255}, "offColor": {"r": 0, "g": 0, "b": 0}}})"},
        {"link off keeps the rest",
         [&] {
             // With id 8 and st 1 on the light, the telegram's id must come from the light and its
             // st 0 from the command; options left out are filled from the current sensor.
             light->sensor.id = 8;
             light->sensor.st = 1;
         },
         [&] { light->sendSetSensorCommand({.status = 0}); },
         R"({"com": 13, "sen": {"id": 8, "st": 0, "timeout": 60000,
             "onColor": {"r": 255, "g": 255, "b": 255}, "offColor": {"r": 0, "g": 0, "b": 0}}})"},
        {"key bound", [] {}, [&] { light->sendSetKey(41); }, R"({"com": 5, "keyId": 41})"},
    };
    for (const auto& c : cases) {
        c.prepare();
        c.act();
        // Compared as dumped text, so a value of another type, such as 1 against true, fails as
        // well.
        EXPECT_EQ(sentPacket().dump(), telegram(c.telegram).dump()) << c.name;
    }
    // Several rows sent st 1 after the light was put in state 2, yet none of them changed it.
    EXPECT_EQ(light->st, 2) << "the state waits for the board";
    EXPECT_EQ(light->sensor.id, 8) << "so does the sensor link";
}

// The packet carries the id asked for, not the light's own, and the whole object is compared, so
// an extra field would fail.
TEST_F(RgbTest, AGroupAsksForItsMastersStateThroughEachLight) {
    light->requestStateOf(4242);
    EXPECT_EQ(sentPacket(), (Json{{"id", 4242}, {"com", 7}}));
}

} // namespace
