// The thermostat, multimeter and level-meter conditions: their file forms and their sentences.
#include "ProgramCases.h"
#include "core/model/scenario/program/conditions/LevelMeterCondition.h"
#include "core/model/scenario/program/conditions/MultiMeterCondition.h"
#include "core/model/scenario/program/conditions/ThermostatCondition.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::ar;
using test::ConditionSentence;
using test::en;
using test::fa;
using test::FileForm;

// Pins how the thermostat, multimeter and level-meter conditions are read, written and put into
// words. Form rows and sentence rows go to shared helpers, while the thermostat's required keys
// are tried one by one in loops. The sentence tests share a building whose meters carry the data
// the texts draw on: what a multimeter measures and the levels of a tank's probes. The three kinds
// differ in how strictly they read, how they number their comparisons and what they say when the
// item is missing.
TEST(MeterConditions, ReadWhatTheyWriteInTheFilesOrderWithRealsAsReals) {
    // A fresh thermostat condition starts with the ranges 20 to 30 and 60 to 70, whereas the other
    // two start at zero. Reals are written with a decimal even when whole, so 20 dumps as 20.0.
    EXPECT_EQ(ThermostatCondition().toJson().dump(),
              R"({"type":10,"id":0,"compare":0,"temp1":20.0,"temp2":30.0,"hum1":60.0,)"
              R"("hum2":70.0})");
    EXPECT_EQ(MultiMeterCondition().toJson().dump(),
              R"({"compare":0,"value1":0.0,"value2":0.0,"id":0,"type":13})");
    EXPECT_EQ(LevelMeterCondition().toJson().dump(),
              R"({"id":0,"sensorId":0,"percentage":0.0,"type":15})");
    // The multimeter and level-meter rows give absent keys their defaults, and the multimeter also
    // takes null that way. A value of the wrong type is still refused: 1.0 is no integer for
    // "compare", though 220 is accepted as a real for "value1". The thermostat has no such
    // defaults on reading; the next test covers that.
    const FileForm forms[] = {
        // A whole number where a real stands is read as that real.
        {R"({"hum2": 70, "hum1": 60, "temp2": 30.5, "temp1": 22, "compare": 3, "id": 50,
             "type": 11, "ksTime": 5000})",
         R"({"type":11,"id":50,"compare":3,"temp1":22.0,"temp2":30.5,"hum1":60.0,"hum2":70.0})"},
        {R"({"type": 13, "compare": 2})",
         R"({"compare":2,"value1":0.0,"value2":0.0,"id":0,"type":13})"},
        {R"({"type": 13, "ksTime": 5000})",
         R"({"compare":0,"value1":0.0,"value2":0.0,"id":0,"type":13})"},
        {R"({"type": 13, "compare": 1, "value1": 220, "value2": 230.25, "id": 60})",
         R"({"compare":1,"value1":220.0,"value2":230.25,"id":60,"type":13})"},
        {R"({"type": 13, "compare": null, "value1": null, "id": null})",
         R"({"compare":0,"value1":0.0,"value2":0.0,"id":0,"type":13})"},
        {R"({"type": 13, "value1": "220"})", nullptr},
        {R"({"type": 13, "compare": 1.0})", nullptr},
        {R"({"type": 13, "id": "60"})", nullptr},
        {R"({"type": 15, "ksTime": 5000})", R"({"id":0,"sensorId":0,"percentage":0.0,"type":15})"},
        {R"({"type": 15, "percentage": 60, "sensorId": 3, "id": 70})",
         R"({"id":70,"sensorId":3,"percentage":60.0,"type":15})"},
        {R"({"type": 15, "percentage": "60"})", nullptr},
        {R"({"type": 15, "sensorId": 3.5})", nullptr},
        {R"({"type": 15, "id": true})", nullptr},
    };
    test::expectConditionForms(forms);
}

TEST(MeterConditions, AThermostatConditionWithoutAllItsKeysOrWithAMistypedOneFailsToRead) {
    const Json whole = parseJson(R"({"type": 10, "id": 50, "compare": 1, "temp1": 20.5,
        "temp2": 30, "hum1": 60, "hum2": 70})");
    // The unchanged map must read, or the throws below would say nothing about the key being
    // altered.
    EXPECT_NO_THROW(SmartScenarioCondition::fromJson(whole));
    for (const char* key : {"id", "compare", "temp1", "temp2", "hum1", "hum2"}) {
        Json missing = whole;
        // Each case works on its own copy, so exactly one key differs from the map known to read.
        missing.erase(key);
        EXPECT_THROW(SmartScenarioCondition::fromJson(missing), json::JsonReadError) << key;
        // Null, a string and a boolean are tried on each of the six keys, which makes 18 refused
        // reads.
        for (const Json& bad : {Json(), Json("20"), Json(true)}) {
            Json mistyped = whole;
            mistyped[key] = bad;
            EXPECT_THROW(SmartScenarioCondition::fromJson(mistyped), json::JsonReadError)
                << key << " " << bad.dump();
        }
    }
    // These two are integers, so 1.5 is refused for them. The temperature and humidity keys are
    // left out because they take reals, as "temp1" does with 20.5 above.
    for (const char* key : {"id", "compare"}) {
        Json real = whole;
        real[key] = 1.5;
        EXPECT_THROW(SmartScenarioCondition::fromJson(real), json::JsonReadError) << key;
    }
}

// Holds one building per test with a thermostat, a lamp, a tank and two multimeters. The lamp is
// there to show which conditions accept an item of another kind.
class MeterSentences : public ::testing::Test {
protected:
    void SetUp() override {
        // The tank's probes are numbered from "first_input": with 2 and two sensors, probe 2 is at
        // 25 and probe 3 at 60.5. The level sentences depend on this numbering.
        test::addNamedItems(
            building,
            {{ItemTypes::thermostat, 50, "Bedroom"},
             {ItemTypes::swLight, 31, "Hall lamp"},
             {ItemTypes::levelMeter, 70, "Tank",
              parseJson(
                  R"({"first_input": 2, "sensors": [{"percent": 25}, {"percent": 60.5}]})")}});
        // The board tells what a meter measures: a voltage, and a setting this client does not
        // know.
        test::addNamedItem(building, {ItemTypes::multimeter, 60, "Main meter"})
            ->onUpdateItem(parseJson(R"({"type": 1})"));
        // Without a setting it knows, the condition has no quantity or unit to name, so this meter
        // covers the fallback text.
        test::addNamedItem(building, {ItemTypes::multimeter, 61, "Pump meter"})
            ->onUpdateItem(parseJson(R"({"type": 7})"));
    }
    Building building;
};

// Code 10 compares "temp1" and "temp2", code 11 "hum1" and "hum2"; both pairs are always present,
// so the code decides which is said. Comparison 0 is equal, 1 less, 2 more and 3 between, and the
// second value is used by between alone.
TEST_F(MeterSentences, AThermostatConditionComparesItsQuantityWithOneDecimal) {
    const char* const humidityRange = R"({"type": 11, "id": 50, "compare": 3, "temp1": 20,
        "temp2": 30, "hum1": 60, "hum2": 70})";
    const char* const warmer = R"({"type": 10, "id": 50, "compare": 2, "temp1": 25, "temp2": 30,
        "hum1": 60, "hum2": 70})";
    // The flag sets the closing verb whatever the language: شد for true, باشد for false. With
    // comparison 7 the words vanish but the first value stays, which leaves two blanks before
    // 25.0. A half is rounded away from zero: 55.25 is exact in binary and gives 55.3, where
    // rounding to even would give 55.2. A "ksTime" of 60000 is said as "1 Minute".
    const ConditionSentence sentences[] = {
        {humidityRange, false, en,
         "humidity در Bedroom between 60.0 percent and 70.0 percent باشد "},
        {humidityRange, false, fa, "رطوبت در Bedroom بین 60.0 درصد و 70.0 درصد باشد "},
        {humidityRange, true, ar, "الرطوبة در Bedroom بين 60.0 بالمئة و 70.0 بالمئة شد "},
        {warmer, true, en, "temperature در Bedroom more than 25.0 degree شد "},
        {warmer, false, fa, "دما در Bedroom بیشتر از 25.0 درجه باشد "},
        {warmer, false, ar, "درجة الحرارة در Bedroom أكثر من 25.0 درجة باشد "},
        {R"({"type": 10, "id": 50, "compare": 0, "temp1": -5, "temp2": 30, "hum1": 60,
            "hum2": 70})",
         false, en, "temperature در Bedroom equal to -5.0 degree باشد "},
        {R"({"type": 10, "id": 50, "compare": 1, "temp1": 18.5, "temp2": 30, "hum1": 60,
            "hum2": 70, "ksTime": 60000})",
         true, en,
         "temperature در Bedroom less than 18.5 degree شد and will not change status within 1 "
         "Minute "},
        // A thermostat gone drops its part; an unknown comparison drops its words.
        {R"({"type": 10, "id": 99, "compare": 1, "temp1": 18.5, "temp2": 30, "hum1": 60,
            "hum2": 70})",
         false, en, "temperature less than 18.5 degree باشد "},
        {R"({"type": 11, "id": 99, "compare": 2, "temp1": 18.5, "temp2": 30, "hum1": 60,
            "hum2": 70})",
         true, fa, "رطوبت بیشتر از 60.0 درصد شد "},
        {R"({"type": 10, "id": 99, "compare": 2, "temp1": 18.5, "temp2": 30, "hum1": 60,
            "hum2": 70})",
         false, ar, "درجة الحرارة أكثر من 18.5 درجة باشد "},
        {R"({"type": 10, "id": 50, "compare": 7, "temp1": 25, "temp2": 30, "hum1": 60,
            "hum2": 70})",
         false, en, "temperature در Bedroom  25.0 degree باشد "},
        // Any item of the id is named.
        {R"({"type": 11, "id": 31, "compare": 2, "temp1": 25, "temp2": 30, "hum1": 55.25,
            "hum2": 70})",
         false, en, "humidity در Hall lamp more than 55.3 percent باشد "},
    };
    test::expectConditionSentences(building, sentences);
}

// The comparison codes are not the thermostat's: here 0 is less, 1 more and 2 between. Code 1 with
// 220 therefore reads "more than 220.00volt", while on a thermostat 1 means less. Values have two
// decimals, and the unit follows without a blank.
TEST_F(MeterSentences, AMultimeterConditionSaysItsMetersQuantityAndUnitOrThatTheItemIsUnknown) {
    const char* const over = R"({"type": 13, "id": 60, "compare": 1, "value1": 220})";
    const char* const range =
        R"({"type": 13, "id": 60, "compare": 2, "value1": 1.5, "value2": 2.25})";
    // An unknown comparison, 3, drops both words and numbers but keeps the unit. Unlike the
    // thermostat, this condition insists on the item's kind: the lamp, id 31, is as unknown as the
    // absent id 99.
    const ConditionSentence sentences[] = {
        {over, true, en, "Voltage of Main meter more than 220.00volt شد "},
        {over, false, en, "Voltage of Main meter more than 220.00volt باشد "},
        {over, true, fa, "ولتاژ Main meter بیشتر از 220.00ولت شد "},
        {over, true, ar, "Voltage of Main meter أكثر من 220.00volt شد "},
        {range, false, en, "Voltage of Main meter between 1.50 and 2.25volt باشد "},
        {range, false, fa, "ولتاژ Main meter بین 1.50 و 2.25ولت باشد "},
        {R"({"type": 13, "id": 60, "compare": 0, "ksTime": 5000})", false, en,
         "Voltage of Main meter less than 0.00volt باشد and will not change status within 5 "
         "Second "},
        // Halfway goes away from zero.
        {R"({"type": 13, "id": 60, "compare": 0, "value1": -0.125})", false, en,
         "Voltage of Main meter less than -0.13volt باشد "},
        {R"({"type": 13, "id": 60, "compare": 3, "value1": 220})", false, en,
         "Voltage of Main meter volt باشد "},
        // A setting this client does not know names no quantity and no unit.
        {R"({"type": 13, "id": 61, "compare": 0, "value1": 10})", false, en,
         " of Pump meter less than 10.00 باشد "},
        {R"({"type": 13, "id": 31, "compare": 1, "value1": 220})", false, en, "Unknown item"},
        {R"({"type": 13, "id": 99, "compare": 1, "value1": 220})", true, en, "Unknown item"},
        {R"({"type": 13, "id": 99, "compare": 1, "value1": 220})", true, fa, "آیتم ناشناخته"},
        {R"({"type": 13, "id": 99, "compare": 1, "value1": 220})", true, ar, "Unknown item"},
    };
    test::expectConditionSentences(building, sentences);
}

// The level is looked up in the meter by probe number and said as a whole percent. Probe 3 stands
// at 60.5, so the text says 61% although the condition stores 10. Probe 9 does not exist and gives
// 0%, not the stored 80.
TEST_F(MeterSentences, ALevelMeterConditionSaysItsProbesLevelAsTheMeterHasItNow) {
    // The stored percentage is not what is said.
    const char* const upper = R"({"type": 15, "id": 70, "sensorId": 3, "percentage": 10})";
    // A missing item, one of another kind and the default id 0 all end in the unknown-item text,
    // so the probe matters just when the id finds a level meter.
    const ConditionSentence sentences[] = {
        {upper, true, en, " سطح Tank 61% شد "},
        {upper, false, fa, " سطح Tank 61% باشد "},
        {upper, false, ar, " سطح Tank 61% باشد "},
        {R"({"type": 15, "id": 70, "sensorId": 2, "ksTime": 5000})", true, en,
         " سطح Tank 25% شد and will not change status within 5 Second "},
        // A probe the meter no longer has.
        {R"({"type": 15, "id": 70, "sensorId": 9, "percentage": 80})", false, en,
         " سطح Tank 0% باشد "},
        {R"({"type": 15, "id": 31, "sensorId": 2})", false, en, "Unknown item"},
        {R"({"type": 15, "id": 99, "sensorId": 2})", false, fa, "آیتم ناشناخته"},
        {R"({"type": 15})", false, ar, "Unknown item"},
    };
    test::expectConditionSentences(building, sentences);
}

// The icon follows the current type code: 10 gives the temperature, and the other codes tried,
// even 0, fall to humidity.
TEST(MeterConditions, AThermostatConditionShowsATemperatureForCodeTenAndAHumidityOtherwise) {
    ThermostatCondition thermostat;
    const struct {
        std::int64_t type;
        std::string_view icon;
    } icons[] = {{10, "Temperature"}, {11, "Humidity"}, {12, "Humidity"}, {0, "Humidity"}};
    // One object is reused and its code changed between calls, so an icon settled at construction
    // or on the first call would fail from the second row on.
    for (const auto& c : icons) {
        thermostat.type = c.type;
        EXPECT_EQ(thermostat.getIcon(), c.icon) << c.type;
    }
    EXPECT_EQ(MultiMeterCondition().getIcon(), "MultiMeter");
    EXPECT_EQ(LevelMeterCondition().getIcon(), "LevelMeter");
}

} // namespace
} // namespace halvoro
