/*
 * Checks the light model from both sides: board reports go in through onUpdateItem and change its
 * fields, and actions come out as telegrams read with sentPacket(). An action does not change the
 * light's own fields; these follow only from a report. The tests rely on that, since the rows of a
 * table share one light and build on the fields set before them.
 */
#include "core/model/items/newlight/NewLight.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;

namespace {

// Creates an item of this kind through the shared base, which also counts redraws and captures
// what is sent.
class NewLightTest : public test::KindTest<NewLight> {
protected:
    NewLightTest() : KindTest(ItemTypes::newLight) {}

    // A reference to the base's pointer under a readable name; it owns nothing itself.
    const std::shared_ptr<NewLight>& light = item;
};

// A report changes only the keys it carries. The second row brings just a keyId and leaves 1, 30
// and 120 standing; the third changes st and br and keeps the rest. Each of the three changes
// something, hence three redraws.
TEST_F(NewLightTest, BoardReportGivesTheFields) {
    const struct {
        const char* report;
        std::int64_t st, br, temp, keyId;
    } cases[] = {
        {R"({"st": 1, "br": 30, "temp": 120})", 1, 30, 120, 0},
        {R"({"keyId": 9, "com": 2})", 1, 30, 120, 9},
        {R"({"st": 0, "br": 75})", 0, 75, 120, 9},
    };
    for (const auto& c : cases) {
        light->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(light->st, c.st) << c.report;
        EXPECT_EQ(light->br, c.br) << c.report;
        EXPECT_EQ(light->temp, c.temp) << c.report;
        EXPECT_EQ(light->keyId, c.keyId) << c.report;
    }
    EXPECT_EQ(redraws, 3);
    light->onUpdateItem(parseJson(R"({"com": 2, "r": 0})"));
    EXPECT_EQ(redraws, 3) << "another message that changes nothing does not redraw";
}

// The sensor is filled field by field, not built first and then swapped in, so a broken report
// leaves it half updated.
TEST_F(NewLightTest, SensorIsSetInPlaceAndAMissingKeyStopsThere) {
    light->onUpdateItem(parseJson(R"({"sen": {"st": 1, "id": 0, "timeout": 5000, "on_br": 90,
        "off_br": 10, "on_temp": 20, "off_temp": 180}})"));
    // The report says st 1, but with sensor id 0 there is no sensor to be active, so st reads 0.
    EXPECT_EQ(light->sensor.toJson(), parseJson(R"({"id": 0, "st": 0, "timeout": 5000,
        "on_br": 90, "off_br": 10, "on_temp": 20, "off_temp": 180})"));
    redraws = 0;
    // on_temp is missing. The fields before it take their new values, on_temp stays 20, and
    // off_temp stays 180 because the 1 after the gap is never read. The exception also skips the
    // redraw.
    EXPECT_THROW(light->onUpdateItem(parseJson(R"({"sen": {"st": 1, "id": 6, "timeout": 7000,
        "on_br": 60, "off_br": 5, "off_temp": 1}})")),
                 json::JsonReadError);
    EXPECT_EQ(light->sensor.toJson(), parseJson(R"({"id": 6, "st": 1, "timeout": 7000,
        "on_br": 60, "off_br": 5, "on_temp": 20, "off_temp": 180})"));
    EXPECT_EQ(redraws, 0);
    // The same holds for the light's own fields: st is applied, the text "80" ends the report, and
    // temp keeps its default of 50.
    EXPECT_THROW(light->onUpdateItem(parseJson(R"({"st": 1, "br": "80", "temp": 3})")),
                 json::JsonReadError);
    EXPECT_EQ(light->st, 1);
    EXPECT_EQ(light->temp, 50);
}

// Rows depend on their order, because what a prepare step sets stays set. The br of 20 from the
// second row is still sent in the third, and the timeout of 60000 set before picking a sensor
// returns two rows later, since the 10000 went only into the telegram.
TEST_F(NewLightTest, EachActionSendsItsTelegram) {
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> act;
        const char* telegram;
    } cases[] = {
        {"default light switched on", [] {}, [&] { light->sendOnOff(true); },
         R"({"com": 2, "st": 1, "br": 50, "temp": 50})"},
        {"tap while off", [&] { light->br = 20; }, [&] { light->onClick(); },
         R"({"com": 2, "st": 1, "br": 20, "temp": 50})"},
        {"tap while in state 2", [&] { light->st = 2; }, [&] { light->onClick(); },
         R"({"com": 2, "st": 0, "br": 20, "temp": 50})"},
        {"brightness and temperature switch on", [] {}, [&] { light->sendOnOffCommand(80, 150); },
         R"({"com": 2, "st": 1, "br": 80, "temp": 150})"},
        {"sensor picked: active with 10 s", [&] { light->sensor.timeout = 60000; },
         [&] { light->sendSetSensorCommand({.sensorId = 7}); },
         R"({"com": 13, "sen": {"id": 7, "st": 1, "timeout": 10000, "on_br": 100, "off_br": 0,
             "on_temp": 100, "off_temp": 100}})"},
        {"sensor removed: active with 10 s", [] {},
         [&] { light->sendSetSensorCommand({.sensorId = 0}); },
         R"({"com": 13, "sen": {"id": 0, "st": 1, "timeout": 10000, "on_br": 100, "off_br": 0,
             "on_temp": 100, "off_temp": 100}})"},
        {"link off keeps the rest",
         [&] {
             // Id 3 and st 1 serve this row and the next. Status 0 is sent without being stored,
             // so the presence row sends st 1 again.
             light->sensor.id = 3;
             light->sensor.st = 1;
         },
         [&] { light->sendSetSensorCommand({.status = 0}); },
         R"({"com": 13, "sen": {"id": 3, "st": 0, "timeout": 60000, "on_br": 100, "off_br": 0,
             "on_temp": 100, "off_temp": 100}})"},
        {"presence values", [] {}, [&] { light->sendSetSensorCommand({.onBr = 43, .onTemp = 12}); },
         R"({"com": 13, "sen": {"id": 3, "st": 1, "timeout": 60000, "on_br": 43, "off_br": 0,
             "on_temp": 12, "off_temp": 100}})"},
        {"key unbound", [] {}, [&] { light->sendSetKey(0); }, R"({"com": 5, "keyId": 0})"},
    };
    for (const auto& c : cases) {
        c.prepare();
        c.act();
        EXPECT_EQ(sentPacket().dump(), telegram(c.telegram).dump()) << c.name;
    }
    // State 2 was set by hand in the third row, and none of the later commands overwrote it.
    EXPECT_EQ(light->st, 2) << "the state waits for the board";
}

} // namespace
