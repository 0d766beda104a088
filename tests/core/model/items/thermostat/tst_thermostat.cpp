/*
 * Checks how a temperature and humidity sensor takes its readings from board reports and sends its
 * calibration offsets. Readings are rounded to one decimal, and the first usable humidity is also
 * noted in the options, from which hasHumidity answers afterwards. Offsets are only sent and
 * change in the item when the board reports them.
 */
#include "core/model/items/thermostat/Thermostat.h"
#include "core/support/JsonRead.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

class ThermostatTest : public test::KindTest<Thermostat> {
protected:
    // The options say nothing of humidity, so the tests can watch has_humidity being added by a
    // reading.
    ThermostatTest() : KindTest(ItemTypes::thermostat) {
        sensor->options = Json{{"type", "AM2301"}, {"has_temp", 1}};
    }

    const std::shared_ptr<Thermostat>& sensor = item;
};

// Halves round away from zero, so -4.25 becomes -4.3. A humidity counts only strictly between 0
// and 100 after rounding: 99.96 becomes 100.0 and is dropped to 0. Once 45.04 has been taken the
// sensor keeps its humidity mark, so a later 100.0 gives hum 0.0 but hasHumidity stays true.
TEST_F(ThermostatTest, ReadingsAreKeptToOneDecimalAndTellWhatTheSensorMeasures) {
    const struct {
        const char* report;
        double temp, hum;
        bool hasHumidity;
    } cases[] = {
        {R"({"temp": 23.456})", 23.5, 0.0, false},
        {R"({"temp": 21})", 21.0, 0.0, false},
        {R"({"temp": -4.25, "hum": 100})", -4.3, 0.0, false},
        {R"({"hum": 0})", -4.3, 0.0, false},
        {R"({"hum": -3.5})", -4.3, 0.0, false},
        {R"({"hum": 99.96})", -4.3, 0.0, false},
        {R"({"hum": 45.04})", -4.3, 45.0, true},
        {R"({"hum": 100.0})", -4.3, 0.0, true},
    };
    for (const auto& c : cases) {
        sensor->onUpdateItem(parseJson(c.report));
        EXPECT_DOUBLE_EQ(sensor->temp, c.temp) << c.report;
        EXPECT_DOUBLE_EQ(sensor->hum, c.hum) << c.report;
        EXPECT_EQ(sensor->hasHumidity(), c.hasHumidity) << c.report;
        EXPECT_TRUE(sensor->hasTemp()) << c.report;
    }
    EXPECT_EQ(*sensor->options,
              parseJson(R"({"type": "AM2301", "has_temp": 1, "has_humidity": 1})"));
}

// Offsets must arrive as integers, so 1.5 is a fault although the field is a real. A fault stops
// the reading without undoing the temperature set before it.
TEST_F(ThermostatTest, ValidityAndWholeOffsetsAreKeptAndAMistypedValueEndsTheReport) {
    sensor->onUpdateItem(parseJson(R"({"valid": true, "tempCal": 2, "humCal": -10})"));
    EXPECT_TRUE(sensor->valid);
    EXPECT_EQ(sensor->tempCal, 2.0);
    EXPECT_EQ(sensor->humCal, -10.0);
    EXPECT_EQ(redraws, 1);
    const char* faulty[] = {
        R"({"temp": 30.0, "tempCal": 1.5, "humCal": 3})",
        R"({"temp": 30.0, "valid": 1, "humCal": 3})",
        R"({"temp": 30.0, "hum": "40"})",
    };
    for (const char* report : faulty) {
        // Set back each time, so that 30.0 can only come from the report just read.
        sensor->temp = 0;
        EXPECT_THROW(sensor->onUpdateItem(parseJson(report)), json::JsonReadError) << report;
        EXPECT_EQ(sensor->temp, 30.0) << "keys before the fault stay applied: " << report;
    }
    EXPECT_EQ(sensor->humCal, -10.0);
    EXPECT_EQ(redraws, 1);
}

// The com is 1 as soon as a temperature offset is given, also with both offsets, and 3 for
// humidity alone. The absent offset is sent as null and not left out.
TEST_F(ThermostatTest, ACalibrationSendsOneOffsetAsARealAndTheOtherAsNull) {
    const std::string id = std::to_string(sensor->id);
    const struct {
        std::optional<double> tempCal, humCal;
        const char* telegram;
    } cases[] = {
        {-3, std::nullopt, R"("com":1,"tempCal":-3.0,"humCal":null})"},
        {std::nullopt, 10, R"("com":3,"tempCal":null,"humCal":10.0})"},
        {2, 5, R"("com":1,"tempCal":2.0,"humCal":5.0})"},
    };
    for (const auto& c : cases) {
        world.session.sent.clear();
        sensor->sendCalibration(c.tempCal, c.humCal);
        const auto packets = world.session.sent.packets();
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(packets[0].dump(), R"({"id":)" + id + "," + c.telegram);
    }
    EXPECT_EQ(sensor->tempCal, 0.0) << "the offsets wait for the board";
}

} // namespace
