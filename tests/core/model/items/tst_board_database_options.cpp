/*
 * Pins the options record that each kind of item gives to the board database through
 * generateOptions. The first test runs through a world holding the fixture's valid options and
 * compares every kind with the table of expected records, after checking that the table itself is
 * complete. The second gives single kinds missing or odd options, each in a world of its own, and
 * names the outcome. Records are compared as dumped text, so key order and number form count as
 * well as the values.
 */
#include "core/model/item/Item.h"
#include "core/model/item/ItemKindList.h"
#include "core/support/JsonCodec.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace halvoro;
using test::RecordWorld;

namespace {

// The options each kind gives the board database from the fixture's valid options; "none"
// for the kinds that give none. Every kind of the kind table that makes an item has its line.
const std::pair<ItemTypes, const char*> expectedOptions[] = {
    {ItemTypes::swLight, "{}"},
    {ItemTypes::dimLight, R"({"min_br": 10})"},
    {ItemTypes::rgbLight, "{}"},
    {ItemTypes::wac, R"({"pump_first": 1})"},
    {ItemTypes::doorLock, "none"},
    {ItemTypes::input, "none"},
    {ItemTypes::key, R"({"id": 1001, "key_type": "toggle"})"},
    {ItemTypes::pirSensor, "none"},
    {ItemTypes::power, "none"},
    {ItemTypes::outlet, "none"},
    {ItemTypes::audioPower, "none"},
    {ItemTypes::musicPlayer, "none"},
    {ItemTypes::speaker, "none"},
    {ItemTypes::fan, "{}"},
    {ItemTypes::fireDetector, "none"},
    {ItemTypes::stair, R"({"start": 1008, "end": 1033, "type": "single", "on": 1, "count": 12,
        "color_sequence": "rgb", "devices": [{"id": 1, "dId": 100, "ps": 0, "pc": 30, "b": 0}]})"},
    {ItemTypes::multiSpeedFan, "{}"},
    {ItemTypes::security, R"({"sensors": [{"id": 1008, "port": 9}],
        "users": [{"id": 1, "mobile": "09120000001", "call": 1, "pass": "1234"}],
        "numbers": [{"id": 5, "mobile": "09350000000", "call": 1}], "admin": 1})"},
    {ItemTypes::gsmModule, "{}"},
    {ItemTypes::door, R"({"open": 3, "stop": 4, "close": 22, "timer": 20000})"},
    {ItemTypes::universalRfRemote, "{}"},
    {ItemTypes::curtain, R"({"open": 3, "timer": 7000})"},
    {ItemTypes::universalIrRemote, "{}"},
    {ItemTypes::touchKey, R"({"keys": [{"id": 1001, "key": 1, "type": 1},
        {"id": 1001, "key": 2, "type": 2}, {"id": 1001, "key": 3, "type": 1}],
        "group": {"id": 9}})"},
    {ItemTypes::hubSwitch, R"({"devices": [{"id": 100, "add": 4353}]})"},
    {ItemTypes::pixel, R"({"start": 1008, "end": 1006, "type": "rgb", "color_sequence": "grb",
        "devices": [{"id": 1, "dId": 100, "ps": 0, "pc": 30, "b": 0}]})"},
    {ItemTypes::thermostat, R"({"temp": 1, "hum": 1, "type": "AM2301"})"},
    {ItemTypes::newLight, R"({"min_br": 10})"},
    {ItemTypes::airConditioner, R"({"min_speed": 1})"},
    {ItemTypes::thControl, R"({"type": "both", "is_humidity": 0})"},
    {ItemTypes::luxMeter, R"({"type": "BH1750"})"},
    {ItemTypes::rangeMeter, "none"},
    {ItemTypes::coolerKey, R"({"id": 1004})"},
    {ItemTypes::multimeter, "none"},
    {ItemTypes::touchPanel, R"({"touchPanel": {"scene": "Enable", "security": 1, "settings": 0,
        "sms": 0}, "regions": [11]})"},
    {ItemTypes::fanCoil, "{}"},
    {ItemTypes::thermostaticController, "{}"},
    {ItemTypes::thermostatPanel, R"({"items": [{"id": 1, "name": "Hall"}]})"},
    {ItemTypes::ats, "none"},
    {ItemTypes::wirelessSensor, "none"},
    {ItemTypes::voiceRecorder, "none"},
    {ItemTypes::levelMeter, R"({"first_input": 1, "sensors": [25.0]})"},
    {ItemTypes::tracker, "{}"},
    {ItemTypes::powerSensor, "none"},
    {ItemTypes::co2Sensor, R"({"interval": 60})"},
    {ItemTypes::tvocSensor, "{}"},
    {ItemTypes::coSensor, "{}"},
    {ItemTypes::methaneSensor, "{}"},
    {ItemTypes::lpgSensor, "{}"},
};

// Tells a kind that gives no record, "none", from one that gives an empty record, "{}". An
// exception from generateOptions passes through; optionsOf catches it, while the first test lets
// it fail the run.
std::string generated(Item& item) {
    const JsonValue options = item.generateOptions();
    return options ? options->dump() : "none";
}

// One item of `kind` with `options` (and `name`) in a world that holds every kind.
std::string optionsOf(ItemTypes kind, const Json& options, const std::string& name = "item") {
    // Starting from records of every kind keeps the other items in the world, so options that
    // refer to another item, such as a key's cooler 1004, can be resolved.
    Json items = test::itemRecordsOfEveryKind();
    // The kind's number is used as an index, so the fixture must keep one record for each kind in
    // the order of the enumeration.
    Json& record = items[static_cast<std::size_t>(kind)];
    record["options"] = options;
    record["name"] = name;
    RecordWorld world(items);
    const auto item = world.building().findItem(test::itemIdOf(kind));
    // The item is missing when loading its record failed, as it does for a thermostat panel whose
    // items is 3. That is a different outcome from "fails", where the item exists but cannot give
    // its options.
    if (!item) return "dropped";
    // Only the generation is guarded. An exception while the world is being built would end the
    // test instead of being reported as "fails".
    try {
        return generated(*item);
    } catch (const std::exception&) {
        return "fails";
    }
}

} // namespace

TEST(BoardDatabaseOptions, EveryKindGivesItsRecordFromValidOptions) {
    RecordWorld world;
// The kind list calls the first macro for kinds that make an item and the second for those that
// make none. The first leaves a name and a comma, the second leaves nothing, so the braces hold
// just the kinds that need a line. Both macros are undefined again after the loop.
#define HALVORO_TEST_MAKES_ITEM(name, Class) ItemTypes::name,
#define HALVORO_TEST_MAKES_NONE(name)
    for (const ItemTypes kind :
         {HALVORO_ITEM_KINDS(HALVORO_TEST_MAKES_ITEM, HALVORO_TEST_MAKES_NONE)})
        EXPECT_TRUE(std::any_of(std::begin(expectedOptions), std::end(expectedOptions),
                                [kind](const auto& line) { return line.first == kind; }))
            << itemTypesName(kind) << " has no line";
#undef HALVORO_TEST_MAKES_NONE
#undef HALVORO_TEST_MAKES_ITEM
    // With every kind found above, the exact size rules out double or surplus lines. The table has
    // 49 lines, seven fewer than itemTypesCount, so a new kind needs either a line in the table or
    // a larger number here.
    ASSERT_EQ(std::size(expectedOptions), itemTypesCount - 7);
    for (const auto& [kind, expected] : expectedOptions) {
        const auto item = world.building().findItem(test::itemIdOf(kind));
        ASSERT_NE(item, nullptr) << itemTypesName(kind);
        // Parsing and dumping the expected text again removes the table's line breaks and spaces,
        // so only content and key order are compared. "none" is no JSON and has to go round the
        // parser.
        const std::string wanted =
            std::string(expected) == "none" ? "none" : parseJson(expected).dump();
        EXPECT_EQ(generated(*item), wanted) << itemTypesName(kind);
    }
}

// There is no common rule for null options: a dimmer or a door fails, a curtain or a fan coil
// gives "{}", touch keys give none, and a thermostat gives defaults with a null hum. A change to
// one kind's handling should therefore move only that kind's rows.
TEST(BoardDatabaseOptions, KindsAnswerMissingOrOddOptionsTheirOwnWay) {
    // The item's name matters to the lux meter rows alone. With the same options, a meter named
    // "BH1750" gives just the type, while one of another name passes on the extra "x" too.
    struct Case {
        const char* name;
        ItemTypes kind;
        const char* options;
        const char* expected; // the record, "none", "fails" or "dropped"
        const char* itemName = "item";
    };
    // Some rows depend on details. A key tied to cooler 1004 gets the type "cooler" whatever its
    // own key_type says, with 9 and 10 as channels unless the options name others. The level meter
    // stops at the first bad probe, so of 10, "x" and 30 only 10.0 is left, and first_input is 1
    // when not given. A stair light without devices gives an empty list, where a pixel strip
    // fails. A touch panel's regions shrink from objects to their ids.
    const Case cases[] = {
        {"dimmer without options", ItemTypes::dimLight, "null", "fails"},
        {"tunable light without options", ItemTypes::newLight, "null", "fails"},
        {"cooler without options", ItemTypes::wac, "null", "fails"},
        {"controller without options", ItemTypes::thControl, "null", "fails"},
        {"fan coil without options", ItemTypes::fanCoil, "null", "{}"},
        {"gas sensor without options", ItemTypes::tvocSensor, "null", "{}"},
        {"door without options", ItemTypes::door, "null", "fails"},
        {"curtain without options", ItemTypes::curtain, "null", "{}"},
        {"cooler key without options", ItemTypes::coolerKey, "null", "fails"},
        {"key without options", ItemTypes::key, "null", "{}"},
        {"key of a cooler", ItemTypes::key, R"({"key_item_id": 1004, "key_type": "x"})",
         R"({"id": 1004, "key_type": "cooler", "fast": 9, "pump": 10})"},
        {"key of a cooler with its channels", ItemTypes::key,
         R"({"key_item_id": 1004, "cooler_fast": 2, "cooler_pump": 3})",
         R"({"id": 1004, "key_type": "cooler", "fast": 2, "pump": 3})"},
        {"key of no item", ItemTypes::key, R"({"key_item_id": 5, "key_type": "x"})", "fails"},
        {"hub switch of a missing board", ItemTypes::hubSwitch,
         R"({"devices": [{"device_id": 100}, {"device_id": 7}]})", "fails"},
        {"hub switch without devices", ItemTypes::hubSwitch, R"({})", "fails"},
        {"thermostat without options", ItemTypes::thermostat, "null",
         R"({"temp": 1, "hum": null, "type": "AM2301"})"},
        {"panel entry keeps id and name", ItemTypes::thermostatPanel,
         R"({"items": [{"id": 5, "name": "Bed", "x": 1}, {"id": 6}]})",
         R"({"items": [{"id": 5, "name": "Bed"}, {"id": 6, "name": null}]})"},
        {"panel with an empty list", ItemTypes::thermostatPanel, R"({"items": []})",
         R"({"items": []})"},
        {"panel without items", ItemTypes::thermostatPanel, R"({})", "{}"},
        {"panel items not a list", ItemTypes::thermostatPanel, R"({"items": 3})", "dropped"},
        {"lux meter named after the sensor", ItemTypes::luxMeter, R"({"type": "BH1750", "x": 1})",
         R"({"type": "BH1750"})", "BH1750"},
        {"lux meter of another name", ItemTypes::luxMeter, R"({"type": "BH1750", "x": 1})",
         R"({"type": "BH1750", "x": 1})"},
        {"level meter without options", ItemTypes::levelMeter, "null", "fails"},
        {"level meter probes", ItemTypes::levelMeter,
         R"({"sensors": [{"percent": 20}, {"percent": 80}]})",
         R"({"first_input": 1, "sensors": [20.0, 80.0]})"},
        {"level meter walk stops at a bad probe", ItemTypes::levelMeter,
         R"({"first_input": 5, "sensors": [{"percent": 10}, "x", {"percent": 30}]})",
         R"({"first_input": 5, "sensors": [10.0]})"},
        {"stair light without sequence or devices", ItemTypes::stair, R"({"type": "relay"})",
         R"({"start": null, "end": null, "type": "relay", "on": null, "count": null,
             "color_sequence": "rgb", "devices": []})"},
        {"stair light without options", ItemTypes::stair, "null", "fails"},
        {"pixel strip without devices", ItemTypes::pixel, R"({"type": "dim"})", "fails"},
        {"touch panel without options", ItemTypes::touchPanel, "null", "{}"},
        {"touch panel", ItemTypes::touchPanel,
         R"({"touchPanel": {"scene": "Enable"}, "regions": [{"id": 2}]})",
         R"({"touchPanel": {"scene": "Enable"}, "regions": [2]})"},
        {"touch panel without regions", ItemTypes::touchPanel, R"({"touchPanel": {}})", "fails"},
        {"touch keys without options", ItemTypes::touchKey, "null", "none"},
        {"touch keys with empty options", ItemTypes::touchKey, "{}", "none"},
    };
    for (const Case& c : cases) {
        // A leading brace marks a record, which is parsed and dumped to match the generated text.
        // The words "none", "fails" and "dropped" are compared as they stand.
        const std::string expected =
            c.expected[0] == '{' ? parseJson(c.expected).dump() : std::string(c.expected);
        EXPECT_EQ(optionsOf(c.kind, parseJson(c.options), c.itemName), expected) << c.name;
    }
}
