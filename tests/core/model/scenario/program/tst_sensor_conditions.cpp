// The motion, input, power, gas, fire and lux conditions: their file forms and their sentences.
#include "ProgramCases.h"
#include "core/model/scenario/program/conditions/FireDetectorCondition.h"
#include "core/model/scenario/program/conditions/GasSensorCondition.h"
#include "core/model/scenario/program/conditions/InputCondition.h"
#include "core/model/scenario/program/conditions/LuxCondition.h"
#include "core/model/scenario/program/conditions/PowerSensorCondition.h"
#include "core/model/scenario/program/conditions/SensorCondition.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::ar;
using test::ConditionSentence;
using test::en;
using test::fa;
using test::FileForm;

// The first table pins the defaults and key order of fresh records. The second pairs a file form
// with the text it must be written back as, and nullptr marks a form that must be refused.
TEST(SensorConditions, ReadWhatTheyWriteInTheFilesOrderAndRefuseMistypedKeys) {
    const struct {
        // Compared as text, so two swapped keys fail. The order differs by kind: power and gas put
        // type first, the other four put it last.
        std::string written;
        std::string expected;
    } fresh[] = {
        {SensorCondition().toJson().dump(), R"({"sensors":[],"type":3})"},
        {InputCondition().toJson().dump(), R"({"st":true,"id":0,"type":9})"},
        {LuxCondition().toJson().dump(), R"({"biggerThan":true,"lux":0,"id":0,"type":12})"},
        {FireDetectorCondition().toJson().dump(), R"({"id":0,"type":14})"},
        {PowerSensorCondition().toJson().dump(), R"({"type":16,"id":0,"st":true})"},
        {GasSensorCondition().toJson().dump(), R"({"type":17,"id":0,"st":0})"},
    };
    for (const auto& record : fresh)
        EXPECT_EQ(record.written, record.expected);
    // How strict a read is depends on the kind. Motion needs a list of objects with whole-number
    // ids, and input needs both id and st. Lux, fire and power fill in missing keys, so type 12
    // alone comes back with lux 0 and id 0. A value of the wrong type is refused, even st 1 where
    // a bool is due. Keys the record does not write, such as a sensor's name or ksTime, are
    // dropped.
    const FileForm forms[] = {
        {R"({"type": 3, "sensors": [{"id": 12}, {"id": 15}]})",
         R"({"sensors":[{"id":12},{"id":15}],"type":3})"},
        {R"({"sensors": [{"name": "Hall", "id": 12}], "type": 4, "ksTime": 5000})",
         R"({"sensors":[{"id":12}],"type":4})"},
        {R"({"type": 3})", nullptr},
        {R"({"type": 3, "sensors": null})", nullptr},
        {R"({"type": 3, "sensors": {"id": 12}})", nullptr},
        {R"({"type": 3, "sensors": [12]})", nullptr},
        {R"({"type": 3, "sensors": [{}]})", nullptr},
        {R"({"type": 3, "sensors": [{"id": "12"}]})", nullptr},

        {R"({"type": 9, "id": 23, "st": false})", R"({"st":false,"id":23,"type":9})"},
        {R"({"type": 9, "id": 23})", nullptr},
        {R"({"type": 9, "id": 23, "st": 1})", nullptr},
        {R"({"type": 9, "st": true})", nullptr},

        {R"({"type": 12})", R"({"biggerThan":true,"lux":0,"id":0,"type":12})"},
        {R"({"type": 12, "biggerThan": null, "lux": null, "id": null})",
         R"({"biggerThan":true,"lux":0,"id":0,"type":12})"},
        {R"({"id": 80, "lux": 40, "biggerThan": false, "type": 12})",
         R"({"biggerThan":false,"lux":40,"id":80,"type":12})"},
        {R"({"type": 12, "biggerThan": 0})", nullptr},
        {R"({"type": 12, "lux": 40.5})", nullptr},
        {R"({"type": 12, "id": "80"})", nullptr},

        {R"({"type": 14})", R"({"id":0,"type":14})"},
        {R"({"type": 14, "id": 90, "ksTime": 5000})", R"({"id":90,"type":14})"},
        {R"({"type": 14, "id": "90"})", nullptr},

        {R"({"type": 16})", R"({"type":16,"id":0,"st":true})"},
        {R"({"st": false, "id": 100, "type": 16})", R"({"type":16,"id":100,"st":false})"},
        {R"({"type": 16, "st": 0})", nullptr},
        {R"({"type": 16, "id": 1.5})", nullptr},

        {R"({"type": 17, "id": 110, "st": 4})", R"({"type":17,"id":110,"st":4})"},
        // A level no editor offers is written as the first.
        {R"({"type": 17, "id": 110, "st": 7})", R"({"type":17,"id":110,"st":0})"},
        {R"({"type": 17, "st": -1})", R"({"type":17,"id":0,"st":0})"},
        {R"({"type": 17, "st": "2"})", nullptr},
        {R"({"type": 17, "st": 2.5})", nullptr},
    };
    test::expectConditionForms(forms);
}

// Reading does not correct the level. With st 7 the field stays 7 and the label is that of level
// 0, while the test above expects 0 in the file.
TEST(SensorConditions, AGasLevelNoEditorOffersIsKeptInMemoryAndNamedAsTheFirst) {
    const auto read = SmartScenarioCondition::fromJson(parseJson(R"({"type": 17, "st": 7})"));
    // A reference cast throws std::bad_cast if code 17 is read as another kind. gas refers into
    // the object behind read, which must stay alive to the end.
    const auto& gas = dynamic_cast<const GasSensorCondition&>(*read);
    EXPECT_EQ(gas.st, 7);
    EXPECT_EQ(gas.qualityLabel(), "عالی");
    GasSensorCondition level;
    for (std::int64_t st = 0; st < 5; ++st) {
        level.st = st;
        EXPECT_EQ(level.qualityLabel(), GasSensorCondition::qualityLevels[std::size_t(st)]);
    }
    // The position in this array is the number stored as st, so a new order would change what
    // saved programs say. The extra parentheses keep the macro from splitting the array at its
    // commas.
    EXPECT_EQ(
        GasSensorCondition::qualityLevels,
        (std::array<std::string_view, 5>{"عالی", "قابل قبول", "بد", "خطرناک", "خیلی خطرناک"}));
}

class SensorSentences : public ::testing::Test {
protected:
    void SetUp() override {
        // Id 99 is not in the list; the tests use it for an item that is gone. The gas test
        // depends on the blanks and small letters of " co2 ", on a Kitchen sensor whose name lacks
        // its gas, and on a lamp that measures none.
        test::addNamedItems(building, {{ItemTypes::pirSensor, 21, "Hall motion"},
                                       {ItemTypes::pirSensor, 22, "Yard motion"},
                                       {ItemTypes::input, 23, "Door contact"},
                                       {ItemTypes::luxMeter, 80, "Garden light"},
                                       {ItemTypes::fireDetector, 90, "Kitchen detector"},
                                       {ItemTypes::powerSensor, 100, "Mains"},
                                       {ItemTypes::co2Sensor, 110, " co2 "},
                                       {ItemTypes::co2Sensor, 111, "Kitchen"},
                                       {ItemTypes::tvocSensor, 112, "Tvoc"},
                                       {ItemTypes::swLight, 31, "Hall lamp"}});
    }
    Building building;
};

// A row holds the condition's file form, a flag, the language and the sentence due. True gives the
// wording of something that took place, false that of a condition to be met.
TEST_F(SensorSentences, AMotionConditionJoinsItsSensorsNamesOrSaysNothingWhenOneIsGone) {
    const char* const both = R"({"type": 3, "sensors": [{"id": 21}, {"id": 22}]})";
    const char* const absence = R"({"type": 4, "sensors": [{"id": 21}]})";
    // An empty list is not a missing sensor: the sentence is still built, with nothing where the
    // names would stand, hence the two blanks in a row when the flag is true.
    const char* const none = R"({"type": 3, "sensors": []})";
    // One bad id empties the whole sentence: 21 is there and 99 is not, so the result is "" and
    // not the name of 21 alone. Id 23 is in the building but is an input, which has the same
    // effect.
    const ConditionSentence sentences[] = {
        {both, true, en, "presence in Hall motion and Yard motion تشخیص داده شد"},
        {both, false, en, "Detect presence in Hall motion and Yard motion"},
        {both, true, fa, "حضور در Hall motion و Yard motion تشخیص داده شد"},
        {both, false, fa, "تشخیص حضور در Hall motion و Yard motion"},
        {both, false, ar, "Detect presence in Hall motion و Yard motion"},
        {absence, true, ar, "absence in Hall motion تشخیص داده شد"},
        {absence, false, fa, "تشخیص عدم حضور در Hall motion"},
        {none, false, en, "Detect presence in "},
        {none, true, en, "presence in  تشخیص داده شد"},
        // A sensor gone, or an item that senses no motion.
        {R"({"type": 3, "sensors": [{"id": 21}, {"id": 99}]})", false, en, ""},
        {R"({"type": 3, "sensors": [{"id": 23}]})", true, fa, ""},
        {R"({"type": 4, "sensors": [{"id": 99}]})", false, ar, ""},
    };
    test::expectConditionSentences(building, sentences);
}

// The blanks belong to the sentence: two before the name and one at the end. English says "be On"
// under both flags, while Persian changes its verb.
TEST_F(SensorSentences, AnInputConditionBeginsWithTwoBlanksOrSaysTheInputIsUnknown) {
    const char* const on = R"({"type": 9, "id": 23, "st": true})";
    const char* const off = R"({"type": 9, "id": 23, "st": false})";
    // Without its item the whole sentence gives way to a fixed text that has no blanks around it
    // and does not mention the state.
    const char* const gone = R"({"type": 9, "id": 99, "st": true})";
    // A held time is stored in milliseconds and said in seconds: ksTime 5000 gives 5 Second. It
    // follows the closing blank of the sentence.
    const ConditionSentence sentences[] = {
        {on, true, en, "  Door contact be On "},
        {on, true, fa, "  Door contact روشن شد "},
        {on, false, fa, "  Door contact روشن باشد "},
        {on, false, ar, "  Door contact be On "},
        {off, true, fa, "  Door contact خاموش شد "},
        {off, true, ar, "  Door contact be Off "},
        {off, false, ar, "  Door contact يكون مطفأ "},
        {R"({"type": 9, "id": 23, "st": true, "ksTime": 5000})", false, en,
         "  Door contact be On and will not change status within 5 Second "},
        {gone, true, en, "Unknown input"},
        {gone, true, fa, "ورودی ناشناخته"},
        {gone, true, ar, "Unknown input"},
    };
    test::expectConditionSentences(building, sentences);
}

TEST_F(SensorSentences, APowerConditionIsPersianInEveryLanguageAndEmptyWithoutItsSensor) {
    const char* const connected = R"({"type": 16, "id": 100, "st": true})";
    const char* const cut = R"({"type": 16, "id": 100, "st": false})";
    // The held time follows the language even though the words before it are Persian. The rows
    // without st rely on its default, true. A missing sensor gives an empty string here, where an
    // input condition says that it is unknown.
    const ConditionSentence sentences[] = {
        {connected, true, en, "Mains  وصل شد "},
        {connected, false, fa, "Mains  وصل باشد "},
        {cut, true, ar, "Mains  قطع شد "},
        {cut, false, en, "Mains  قطع باشد "},
        {R"({"type": 16, "id": 100, "ksTime": 5000})", false, en,
         "Mains  وصل باشد and will not change status within 5 Second "},
        {R"({"type": 16, "id": 99})", true, en, ""},
        {R"({"type": 16, "id": 99})", false, fa, ""},
        {R"({"type": 16, "id": 99})", true, ar, ""},
    };
    test::expectConditionSentences(building, sentences);
}

// The gas in brackets comes from the item's kind, not from the condition. It is added when the
// name does not hold it, whatever the case of the letters: Kitchen becomes Kitchen (CO2), while "
// co2 " and Tvoc stay as they are, blanks included.
TEST_F(SensorSentences, AGasConditionNamesTheSensorWithItsGasUnlessItsNameSaysIt) {
    const char* const kitchen = R"({"type": 17, "id": 111, "st": 3})";
    const char* const gone = R"({"type": 17, "id": 99, "st": 3})";
    // The flag picks the words around the level: reached it, or is at it. Levels count from 0, so
    // st 3 is the fourth name, and st 7 is named as level 0.
    const ConditionSentence sentences[] = {
        {kitchen, true, en, "کیفیت Kitchen (CO2) به سطح خطرناک رسید "},
        {kitchen, false, fa, "کیفیت Kitchen (CO2) در سطح خطرناک باشد "},
        {kitchen, false, ar, "کیفیت Kitchen (CO2) در سطح خطرناک باشد "},
        {R"({"type": 17, "id": 110, "st": 1})", false, en, "کیفیت  co2  در سطح قابل قبول باشد "},
        {R"({"type": 17, "id": 112, "st": 4})", true, en, "کیفیت Tvoc به سطح خیلی خطرناک رسید "},
        // Another kind is named alone.
        {R"({"type": 17, "id": 31, "st": 2})", false, en, "کیفیت Hall lamp در سطح بد باشد "},
        {R"({"type": 17, "id": 111, "st": 7})", false, en, "کیفیت Kitchen (CO2) در سطح عالی باشد "},
        {R"({"type": 17, "id": 111, "st": 0, "ksTime": 5000})", true, fa,
         "کیفیت Kitchen (CO2) به سطح عالی رسید و به مدت 5 ثانیه تغییر وضعیت ندهد"},
        {gone, true, en, "Unknown item"},
        {gone, true, fa, "آیتم ناشناخته"},
        {gone, false, ar, "Unknown item"},
    };
    test::expectConditionSentences(building, sentences);
}

// The words for the detection stand at the end when the flag is true and at the start when it is
// false. Only the text for a missing item depends on the language, and Arabic gets the English
// one.
TEST_F(SensorSentences, AFireConditionIsPersianInEveryLanguage) {
    const char* const kitchen = R"({"type": 14, "id": 90})";
    const char* const gone = R"({"type": 14, "id": 99})";
    const ConditionSentence sentences[] = {
        {kitchen, true, en, "حریق در Kitchen detector تشخیص داده شد"},
        {kitchen, true, ar, "حریق در Kitchen detector تشخیص داده شد"},
        {kitchen, false, fa, "تشخیص حریق در Kitchen detector"},
        {gone, true, en, "Unknown item"},
        {gone, false, fa, "آیتم ناشناخته"},
        {gone, false, ar, "Unknown item"},
    };
    test::expectConditionSentences(building, sentences);
}

// A missing meter changes only the place of the name: a word for unknown stands there, and the
// threshold, its direction and the held time are still said. The input, gas and fire conditions
// replace the whole sentence instead.
TEST_F(SensorSentences, ALuxConditionSaysTheBrightnessOfItsMeterOrOfAnUnknownOne) {
    const char* const brighter = R"({"type": 12, "id": 80, "lux": 40, "biggerThan": true})";
    const char* const darker = R"({"type": 12, "id": 80, "lux": 40, "biggerThan": false})";
    const char* const gone =
        R"({"type": 12, "id": 99, "lux": 40, "biggerThan": false, "ksTime": 5000})";
    // In English the true rows say "percent" and the false rows "precent", and the expected texts
    // must keep both. biggerThan picks more or less, and 40 is shown as stored.
    const ConditionSentence sentences[] = {
        {brighter, true, en, "brightness of Garden light be more than 40 percent "},
        // The condition's own spelling.
        {brighter, false, en, "brightness of Garden light be more than 40 precent "},
        {brighter, true, ar, "brightness of Garden light be more than 40 percent "},
        {brighter, true, fa, "روشنایی Garden light بیشتر از 40 درصد شد "},
        {darker, false, en, "brightness of Garden light be less than 40 precent "},
        {darker, false, fa, "روشنایی Garden light کمتر از 40 درصد باشد "},
        {darker, true, fa, "روشنایی Garden light کمتر از 40 درصد شد "},
        {gone, false, en,
         "brightness of Unknown be less than 40 precent and will not change status within 5 "
         "Second "},
        {gone, false, fa,
         "روشنایی ناشناخته کمتر از 40 درصد باشد و به مدت 5 ثانیه تغییر وضعیت ندهد"},
        {gone, true, ar,
         "brightness of غير معروف be less than 40 percent ولا تتغير حالته خلال 5 ثانية "},
    };
    test::expectConditionSentences(building, sentences);
}

// getIcon takes neither a building nor a language, so fresh records are enough.
TEST(SensorConditions, EachKindShowsItsPicture) {
    EXPECT_EQ(SensorCondition().getIcon(), "MotionOn");
    EXPECT_EQ(InputCondition().getIcon(), "Input");
    EXPECT_EQ(PowerSensorCondition().getIcon(), "Power");
    EXPECT_EQ(GasSensorCondition().getIcon(), "GasDetector");
    EXPECT_EQ(FireDetectorCondition().getIcon(), "FireDetector");
    EXPECT_EQ(LuxCondition().getIcon(), "LuxMeterIcon");
}

} // namespace
} // namespace halvoro
