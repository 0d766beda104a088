// A stair light's installation as its configuration edits it: read from its options, offered
// for saving only when complete, and written for the server and back into the options.
#include "core/model/building/Building.h"
#include "core/model/items/stair/Stair.h"
#include "core/model/items/stair/StairConfig.h"
#include "core/support/JsonCodec.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace halvoro;

namespace {

// The fixture sets up one stair light, inherited from KindTest as item, and builds configurations
// from it together with the sensors the building offers. The free functions for typed numbers,
// types and effects need no world, so their tests below are plain TESTs.
class StairConfigTest : public test::KindTest<Stair> {
protected:
    StairConfigTest() : KindTest(ItemTypes::stair) {}

    // A reference to the base's pointer, not a second owner. The base is constructed before this
    // member is bound, so item already exists by then.
    const std::shared_ptr<Stair>& light = item;

    // The options are replaced as a whole on the shared light, so nothing from an earlier call
    // survives into the next configuration. The sensors are asked for anew each time, because
    // StairConfig::of can only resolve an id against the list it is given.
    StairConfig configOf(const Json& options) {
        light->options = options;
        return StairConfig::of(*light, world.building().getStairSensors());
    }
    // A missing sensor becomes 0, which lets the tables below write "no sensor" as a plain number
    // instead of handling null pointers.
    static std::int64_t idOf(const std::shared_ptr<Item>& sensor) {
        return sensor ? sensor->id : 0;
    }
};

// The expected list is collected straight from the building's items, by kind, and not through
// getStairSensors. Comparing the two vectors checks the order as well as the membership, so a
// result sorted in another way fails.
TEST_F(StairConfigTest, TheSensorsAtEitherEndAreRangeMetersPresenceSensorsAndInputsInItemOrder) {
    std::vector<std::int64_t> expected;
    for (const auto& candidate : world.building().items())
        if (candidate &&
            (candidate->kind() == ItemTypes::rangeMeter ||
             candidate->kind() == ItemTypes::pirSensor || candidate->kind() == ItemTypes::input))
            expected.push_back(candidate->id);
    std::vector<std::int64_t> sensors;
    for (const auto& sensor : world.building().getStairSensors())
        sensors.push_back(sensor->id);
    // Without a fixed count the comparison below would also pass if both lists were empty.
    EXPECT_EQ(expected.size(), 3u);
    EXPECT_EQ(sensors, expected);
}

// An id counts only as a number that names one of the stair sensors: the same id as text, or the
// id of a switch light, gives no sensor. A number that is text, null or 1.5 reads as 0. Saving
// then needs both sensors, a start_on that is not negative or lost, and a stair_count above 0. For
// example start_on -1 is kept as -1 but blocks saving, while start_on 3 with stair_count 1 may be
// saved, so the two numbers are not checked against each other.
TEST_F(StairConfigTest, TheOptionsGiveSensorsOnlyByTheIdOfOneAndNumbersOnlyWhenWhole) {
    const std::int64_t pir = test::itemIdOf(ItemTypes::pirSensor);
    const std::int64_t meter = test::itemIdOf(ItemTypes::rangeMeter);
    const std::int64_t input = test::itemIdOf(ItemTypes::input);
    const std::int64_t swLight = test::itemIdOf(ItemTypes::swLight);
    // In start and end 0 stands for no sensor, as idOf gives it. In startOn and stairCount it is
    // the value left when the option is missing or unusable.
    const struct {
        Json options;
        std::int64_t start, end, startOn, stairCount;
        bool canSave;
    } cases[] = {
        {{{"start_sensor_id", pir}, {"end_sensor_id", meter}, {"start_on", 1}, {"stair_count", 12}},
         pir,
         meter,
         1,
         12,
         true},
        {Json::object(), 0, 0, 0, 0, false},
        {Json(), 0, 0, 0, 0, false},
        {{{"start_sensor_id", std::to_string(pir)},
          {"end_sensor_id", input},
          {"start_on", 1},
          {"stair_count", 12}},
         0,
         input,
         1,
         12,
         false},
        {{{"start_sensor_id", swLight}, {"end_sensor_id", input}}, 0, input, 0, 0, false},
        {{{"start_sensor_id", input},
          {"end_sensor_id", input},
          {"start_on", nullptr},
          {"stair_count", "12"}},
         input,
         input,
         0,
         0,
         false},
        {{{"start_sensor_id", pir},
          {"end_sensor_id", meter},
          {"start_on", 1.5},
          {"stair_count", 12}},
         pir,
         meter,
         0,
         12,
         false},
        {{{"start_sensor_id", pir}, {"end_sensor_id", meter}, {"start_on", 1}, {"stair_count", 0}},
         pir,
         meter,
         1,
         0,
         false},
        {{{"start_sensor_id", pir},
          {"end_sensor_id", meter},
          {"start_on", -1},
          {"stair_count", 12}},
         pir,
         meter,
         -1,
         12,
         false},
        {{{"start_sensor_id", pir}, {"end_sensor_id", meter}, {"start_on", 3}, {"stair_count", 1}},
         pir,
         meter,
         3,
         1,
         true},
    };
    for (const auto& c : cases) {
        const StairConfig config = configOf(c.options);
        EXPECT_EQ(idOf(config.startSensor), c.start) << c.options.dump();
        EXPECT_EQ(idOf(config.endSensor), c.end) << c.options.dump();
        EXPECT_EQ(config.startOn, c.startOn) << c.options.dump();
        EXPECT_EQ(config.stairCount, c.stairCount) << c.options.dump();
        EXPECT_EQ(config.canSave(), c.canSave) << c.options.dump();
    }
}

// Both outputs are compared as dumped text, so the order of the keys and the quotes around a value
// count, not only the values. A change from 12 to "12" in the options would fail here.
TEST_F(StairConfigTest, TheServerTakesEveryValueAsTextAndTheOptionsKeepThemAsNumbers) {
    const std::int64_t pir = test::itemIdOf(ItemTypes::pirSensor);
    const std::int64_t input = test::itemIdOf(ItemTypes::input);
    const struct {
        StairType type;
        const char* name;
    } types[] = {{StairType::rgb, "rgb"},
                 {StairType::dim, "dim"},
                 {StairType::relay, "relay"},
                 {StairType::single, "single"}};
    for (const auto& t : types) {
        StairConfig config = configOf({{"start_sensor_id", pir},
                                       {"end_sensor_id", input},
                                       {"start_on", 4},
                                       {"stair_count", 12}});
        // The type is set on the configuration after it was read, since the options above carry
        // none. Each row therefore checks how a type is written, not how it is read.
        config.type = t.type;
        const std::string p = std::to_string(pir), i = std::to_string(input);
        // In the request body even the sensor ids and the two numbers are quoted, and stair_count
        // comes before start_on although the options list them the other way round.
        EXPECT_EQ(config.requestBody().dump(),
                  R"({"start_sensor_id":")" + p + R"(","end_sensor_id":")" + i + R"(","type":")" +
                      t.name + R"(","stair_count":"12","start_on":"4"})");
        // The same keys in the same order, but ids and numbers stay bare, which is the form
        // StairConfig::of accepts when the options are read again.
        EXPECT_EQ(config.savedOptions().dump(), R"({"start_sensor_id":)" + p +
                                                    R"(,"end_sensor_id":)" + i + R"(,"type":")" +
                                                    t.name + R"(","stair_count":12,"start_on":4})");
    }
}

// The whole text has to be an integer: "7x" gives 1, not 7, and "1.5" gives 1 as well. Zero and
// negative numbers pass through unchanged, so "-3" stays -3 and it is left to canSave to refuse
// such a value.
TEST(StairNumberTyped, AnIntegerAsTypedAndOneForAnyOtherText) {
    const struct {
        const char* text;
        std::int64_t number;
    } cases[] = {{"12", 12}, {"abc", 1}, {"", 1}, {"-3", -3}, {"0", 0}, {"1.5", 1}, {"7x", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(stairNumberTyped(c.text), c.number) << c.text;
}

// The name goes both ways, from type to text and back, because it is what the options and the
// server carry. The title is only for showing.
TEST(StairTypes, EachTypeHasItsStoredNameAndItsTitleInEveryLanguage) {
    const struct {
        StairType type;
        const char* name;
        const char* title;
    } cases[] = {{StairType::rgb, "rgb", "RGB"},
                 {StairType::dim, "dim", "دیمر"},
                 {StairType::relay, "relay", "رله ای"},
                 {StairType::single, "single", "تک رنگ"}};
    for (const auto& c : cases) {
        EXPECT_EQ(stairTypeName(c.type), c.name);
        EXPECT_EQ(stairTypeTitle(c.type), c.title);
        EXPECT_EQ(stairTypeNamed(c.name), c.type);
    }
    // The lookup respects case and answers an unknown name with no value, not with a default type.
    EXPECT_EQ(stairTypeNamed("Single"), std::nullopt);
}

// The number in the title is the effect's position counted from one. The first, a middle and a
// two-digit later effect are sampled, so an offset by one would show in each row.
TEST(StairEffects, EachEffectIsTitledByItsNumberFromOneInEveryLanguage) {
    const struct {
        StairEffect effect;
        const char* title;
    } cases[] = {{StairEffect::effect1, "افکت 1"},
                 {StairEffect::effect10, "افکت 10"},
                 {StairEffect::effect20, "افکت 20"}};
    for (const auto& c : cases)
        EXPECT_EQ(lightEffectTitle(c.effect), c.title);
}

} // namespace
