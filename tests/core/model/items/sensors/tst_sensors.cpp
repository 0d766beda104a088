/*
 * Feeds reports to the gas sensors and the presence sensor of the fixture world. The gas sensors
 * are handled through their common type: each gives its own title, unit, colour and log column,
 * while the reading follows one shared rule. The presence sensor keeps no log and does not redraw;
 * it marks its region for a time measured by the session's clock, which the test moves by hand.
 */
#include "core/model/building/Building.h"
#include "core/model/items/gas/Co2Sensor.h"
#include "core/model/items/gas/CoSensor.h"
#include "core/model/items/gas/LpgSensor.h"
#include "core/model/items/gas/MethaneSensor.h"
#include "core/model/items/gas/TvocSensor.h"
#include "core/model/items/pirsensor/PirSensor.h"
#include "core/model/layout/Region.h"
#include "core/support/JsonCodec.h"
#include "testkit/RecordWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

namespace {

TEST(GasSensors, EachNamesItsGasUnitColourAndLogColumn) {
    RecordWorld world;
    // A `logMax` of 0 stands for a sensor without a log column, not for a column whose maximum is
    // 0.
    const struct {
        ItemTypes kind;
        const char* title;
        const char* unit;
        std::uint32_t argb;
        double logMax;
    } cases[] = {
        {ItemTypes::co2Sensor, "CO2", " ppm", 0xFFFF7043, 5500},
        {ItemTypes::tvocSensor, "TVOC", " ppb", 0xFF66BB6A, 1500},
        {ItemTypes::coSensor, "CO", " ppm", 0xFFFBC02D, 1000},
        {ItemTypes::methaneSensor, "CH4", " ppm", 0xFF8D6E63, 10000},
        {ItemTypes::lpgSensor, "LPG", " ppm", 0xFF607D8B, 0},
    };
    for (const auto& c : cases) {
        const auto sensor = world.item<GasSensor>(c.kind);
        ASSERT_NE(sensor, nullptr) << c.title;
        EXPECT_EQ(sensor->gasSensorTitle(), c.title);
        EXPECT_EQ(sensor->unit(), c.unit);
        EXPECT_EQ(sensor->cardColor(), Color::fromArgb(c.argb)) << c.title;
        const auto tags = sensor->logTags();
        if (c.logMax == 0) {
            // The checks on the first tag must be skipped here, since there is no tag to index.
            EXPECT_TRUE(tags.empty()) << "an LPG sensor logs nothing";
            continue;
        }
        ASSERT_EQ(tags.size(), 1u);
        EXPECT_EQ(tags[0].key, "val");
        EXPECT_EQ(tags[0].title, "مقدار");
        EXPECT_EQ(tags[0].max, c.logMax) << c.title;
    }
}

TEST(GasSensors, ReadingIsANumberANumericTextOrElseZero) {
    RecordWorld world;
    const auto sensor = world.item<GasSensor>(ItemTypes::coSensor);
    test::Redraws redraws(*sensor);
    // The rows run in order on one sensor, and a redraw depends on the value left by the row
    // above. The text "35.5" followed by the number 35.5 is no change; "high" turns 35.5 into 0
    // and redraws, and the list after it gives 0 again and does not.
    const struct {
        const char* report;
        double value;
        bool redraws;
    } cases[] = {
        {R"({"val": 800})", 800.0, true},  {R"({"val": "35.5"})", 35.5, true},
        {R"({"val": 35.5})", 35.5, false}, {R"({"other": 1})", 35.5, false},
        {R"({"val": "high"})", 0.0, true}, {R"({"val": [1]})", 0.0, false},
        {R"({"val": 4.25})", 4.25, true},  {R"({"val": null})", 0.0, true},
    };
    for (const auto& c : cases) {
        const int before = redraws;
        sensor->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(sensor->value, c.value) << c.report;
        EXPECT_EQ(redraws > before, c.redraws) << c.report;
    }
}

TEST(PirSensor, PresenceMarksItsRegionOnceForThreeSecondsAndDrawsNothing) {
    RecordWorld world;
    const auto sensor = world.item<PirSensor>(ItemTypes::pirSensor);
    const auto region = sensor->getRegion();
    ASSERT_NE(region, nullptr);
    test::Redraws redraws(*sensor);
    // Only the number 1 counts as presence: 0, true, the text "1" and a missing key leave the
    // region unmarked.
    for (const char* report : {R"({"st": 0})", R"({"st": true})", R"({"st": "1"})", R"({})"}) {
        sensor->onUpdateItem(parseJson(report));
        EXPECT_FALSE(region->moveDetected) << report;
    }
    sensor->onUpdateItem(parseJson(R"({"st": 1})"));
    EXPECT_TRUE(region->moveDetected);
    // The mark set at 0 ms is still on at 1000 ms, when the two further reports come, and ends at
    // 3000 ms. Had the second report restarted it, it would last until 4000 ms.
    world.session.clock.advance(1000);
    sensor->onUpdateItem(parseJson(R"({"st": 1})"));
    sensor->onUpdateItem(parseJson(R"({"st": 0})"));
    world.session.clock.advance(2000);
    EXPECT_FALSE(region->moveDetected) << "a later report does not extend the mark";
    sensor->onUpdateItem(parseJson(R"({"st": 1})"));
    EXPECT_TRUE(region->moveDetected) << "once the mark is gone a report sets it again";
    sensor->onUpdateItem(parseJson(R"({"com": 19, "log": [{"st": 1, "t": 5}]})"));
    EXPECT_TRUE(sensor->logs.empty()) << "the sensor keeps no log";
    EXPECT_EQ(redraws, 0);

    // A sensor whose region is gone marks nothing and fails nothing.
    sensor->regionId = 987654;
    ASSERT_EQ(sensor->getRegion(), nullptr);
    // Lets the mark set before run out, so that the last check can tell whether the report without
    // a region marked the old one.
    world.session.clock.advance(3000);
    EXPECT_NO_THROW(sensor->onUpdateItem(parseJson(R"({"st": 1})")));
    EXPECT_FALSE(region->moveDetected);
}

} // namespace
