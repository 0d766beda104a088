/*
 * Checks how a Dimmer takes board reports and which telegram each of its actions sends. The
 * fixture supplies the item, the redraw count and the sent packet. Reports change the fields,
 * while actions read them to build a telegram and leave them as they are.
 */
#include "core/model/items/dimmer/Dimmer.h"
#include "core/support/JsonRead.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;

namespace {

class DimmerTest : public test::KindTest<Dimmer> {
protected:
    DimmerTest() : KindTest(ItemTypes::dimLight) {}

    // A second name for the base class's item. It can be bound here because the base is
    // constructed before this member.
    const std::shared_ptr<Dimmer>& dimmer = item;
};

TEST_F(DimmerTest, BoardReportGivesTheFields) {
    struct Case {
        const char* report;
        std::int64_t st, br, keyId;
        bool byKey;
    };
    // The rows run on one item, and a key missing from a report keeps its last value. Brightness
    // above the range is cut, so 150 becomes 100.
    const Case cases[] = {
        {R"({"st": 1, "br": 30})", 1, 30, 0, false},
        {R"({"br": 150})", 1, 100, 0, false},
        {R"({"br": -5})", 1, -5, 0, false},
        {R"({"st": 0, "keyId": 41, "byKey": true})", 0, -5, 41, true},
        {R"({"com": 2, "id": 9})", 0, -5, 41, true},
    };
    for (const Case& c : cases) {
        dimmer->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(dimmer->st, c.st) << c.report;
        EXPECT_EQ(dimmer->br, c.br) << c.report;
        EXPECT_EQ(dimmer->keyId, c.keyId) << c.report;
        EXPECT_EQ(dimmer->byKey, c.byKey) << c.report;
    }
    EXPECT_EQ(redraws, 4) << "a report that changes nothing shown does not redraw";
}

TEST_F(DimmerTest, SensorRecordIsTakenWholeAndANoSensorLinkIsInactive) {
    dimmer->onUpdateItem(
        parseJson(R"({"sen": {"st": 1, "id": 77, "timeout": 5000, "on_br": 80, "off_br": 10}})"));
    EXPECT_EQ(dimmer->sensor.toJson(),
              parseJson(R"({"id": 77, "st": 1, "timeout": 5000, "on_br": 80, "off_br": 10})"));
    // Sensor id 0 means no sensor: st is stored as 0 although the report says 1, while the other
    // values are taken as sent.
    dimmer->onUpdateItem(
        parseJson(R"({"sen": {"id": 0, "st": 1, "timeout": 6000, "on_br": 70, "off_br": 20}})"));
    EXPECT_EQ(dimmer->sensor.st, 0);
    EXPECT_EQ(dimmer->sensor.timeout, 6000);
}

TEST_F(DimmerTest, MistypedOrMissingValueEndsTheReportWithoutRedrawing) {
    // The second report's sensor lacks its timeout and both brightness values, and a missing value
    // ends the report like a mistyped one. Its keyId is read before the sensor, which is why 5
    // remains at the end.
    const char* reports[] = {
        R"({"st": 1, "br": "60", "keyId": 5})",
        R"({"st": 1, "br": 60, "keyId": 5, "sen": {"st": 1, "id": 3}})",
        R"({"st": 1, "sen": [1]})",
    };
    for (const char* report : reports) {
        // Set back to 0 so that the 1 found afterwards must come from this report.
        dimmer->st = 0;
        EXPECT_THROW(dimmer->onUpdateItem(parseJson(report)), json::JsonReadError) << report;
        EXPECT_EQ(dimmer->st, 1) << "keys before the fault stay applied: " << report;
    }
    EXPECT_EQ(dimmer->keyId, 5);
    EXPECT_EQ(redraws, 0);
}

TEST_F(DimmerTest, EachActionSendsItsTelegram) {
    const std::int64_t id = test::itemIdOf(ItemTypes::dimLight);
    struct Case {
        const char* name;
        std::int64_t st, br;
        std::function<void()> act;
        const char* telegram; // after "id"
    };
    // Tap and switch differ at brightness 0: the tap sends 0 on, while sendOnOff(true) puts 50 in
    // its place. State 3 counts as on, so a tap sends 0. Setting a brightness also switches on,
    // even from off. The sensor row names just the id; the timeout and both brightness values are
    // the command's defaults.
    const Case cases[] = {
        {"tap from off at 0 keeps 0", 0, 0, [&] { dimmer->sendOnOffCommand(); },
         R"({"com": 2, "st": 1, "br": 0})"},
        {"tap from on", 3, 70, [&] { dimmer->sendOnOffCommand(); },
         R"({"com": 2, "st": 0, "br": 70})"},
        {"switch on at 0 gives light", 0, 0, [&] { dimmer->sendOnOff(true); },
         R"({"com": 2, "st": 1, "br": 50})"},
        {"switch off", 1, 40, [&] { dimmer->sendOnOff(false); },
         R"({"com": 2, "st": 0, "br": 40})"},
        {"brightness", 0, 10, [&] { dimmer->sendBrightness(64); },
         R"({"com": 2, "st": 1, "br": 64})"},
        {"bind a key", 0, 10, [&] { dimmer->sendSetKey(41); }, R"({"com": 5, "keyId": 41})"},
        {"unbind", 0, 10, [&] { dimmer->sendSetKey(0); }, R"({"com": 5, "keyId": 0})"},
        {"no sensor still activates with 10 s", 0, 10,
         [&] { dimmer->sendSetSensorCommand({.sensorId = 0}); },
         R"({"com": 13, "sen": {"id": 0, "st": 1, "timeout": 10000, "on_br": 100, "off_br": 0}})"},
    };
    for (const Case& c : cases) {
        // The fields must be set before the action runs, since it builds its telegram from their
        // current values.
        dimmer->st = c.st;
        dimmer->br = c.br;
        c.act();
        // The texts are compared whole, so the id goes in first and the other keys follow in the
        // order of the telegram.
        Json expected = Json{{"id", id}};
        const Json keys = parseJson(c.telegram);
        for (const auto& [key, value] : keys.items())
            expected[key] = value;
        const Json sent = sentPacket();
        EXPECT_EQ(sent.dump(), expected.dump()) << c.name;
        EXPECT_EQ(dimmer->st, c.st) << c.name << ": the state waits for the board";
    }
}

} // namespace
