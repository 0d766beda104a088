/*
 * Exercises a touch-key panel from building its key slots to the telegrams it sends. Eight slots
 * are built on first use from three sources: the layout's function codes, the panel's options and
 * the lights on the panel's board. Reports then change settings, scenes and locks on those slots,
 * while commands describe the keys to the board or ask it for locks. The helpers make small worlds
 * in which the codes, options and board version can be chosen, since these three decide what each
 * key becomes.
 */
#include "core/model/board/KnxDevice.h"
#include "core/model/items/touchkey/TouchKeyToggle.h"
#include "core/model/scenario/Scenario.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/RecordWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace halvoro;
using test::RecordWorld;

namespace {

// Clear of the light ids 1 to 5, so that a key's id can never be mistaken for the panel's own.
constexpr std::int64_t panelId = 50;

// The last argument is the channel on the board, and 0 means the light has none.
Json lightOn(std::int64_t id, std::int64_t boardId, std::int64_t on) {
    return {{"id", id}, {"item_type_id", 2}, {"device_id", boardId}, {"on", on}};
}

// A touch-key panel on the second board (whose variant names the layout "TK8") beside lights
// on channels 3, 1 and 2, a light on the main board and one without a channel.
Json panelWithLights(const Json& panelOptions) {
    return Json::array({lightOn(1, 101, 3), lightOn(2, 101, 1), lightOn(3, 101, 2),
                        lightOn(4, 100, 1), lightOn(5, 101, 0),
                        Json{{"id", panelId},
                             {"item_type_id", 26},
                             {"device_id", 101},
                             {"on", 9},
                             {"options", panelOptions}}});
}

// The world with the layout's eight codes and the second board on the version with `versionId`.
RecordWorld worldOf(const Json& panelOptions, const std::vector<int>& codes,
                    std::int64_t versionId = 41) {
    // The account is changed before the world is made from it, so the layout and version are in
    // place when the items are built. Index 0 of codes goes to key_1.
    return RecordWorld(panelWithLights(panelOptions), [&](Json& account) {
        for (std::size_t key = 0; key < codes.size(); ++key)
            account["touchKeyTypes"][0]["key_" + std::to_string(key + 1)] = codes[key];
        // The version's own id and the board's reference to it have to change together, or the
        // board would point at a version that does not exist in the account.
        account["versions"][1]["id"] = versionId;
        account["buildings"][0]["devices"][1]["version_id"] = versionId;
    });
}

// What a test compares of each key: its binding, its function, the layout's raw code and whether
// the fields taken from a light on the board were filled in. The code is kept apart from the
// function because two different codes can end in the same function.
struct KeySummary {
    std::int64_t id;
    TouchKeyFunction type;
    std::int64_t functionCode;
    bool hasBoardFields;
    friend bool operator==(const KeySummary&, const KeySummary&) = default;
};

// The presence of add stands for the whole group of board fields.
std::vector<KeySummary> summary(const TouchKeyToggle& panel) {
    std::vector<KeySummary> keys;
    for (const TouchKey& key : panel.keys)
        keys.push_back({key.id, key.type, key.functionCode, key.add.has_value()});
    return keys;
}

// Finds the panel and calls fillOptions, because its slots are not built at load. Tests that need
// to see the panel before its first use look it up themselves.
std::shared_ptr<TouchKeyToggle> panelOf(RecordWorld& world) {
    auto panel = std::dynamic_pointer_cast<TouchKeyToggle>(world.building().findItem(panelId));
    panel->fillOptions();
    return panel;
}

using F = TouchKeyFunction;

} // namespace

// The board's lights sorted by channel are 2, 3 and 1. Key 1 takes light 2. Key 2 is a scene key
// and shows light 3 without using it up, so key 3, the next toggle key, gets light 3 as well. Keys
// with code 0 stay empty and have no board fields.
TEST(TouchKeyToggle, WithoutOptionsToggleKeysTakeTheBoardsItemsByChannel) {
    RecordWorld world = worldOf(nullptr, {1, 2, 1, 0, 0, 0, 0, 0});
    const auto panel = panelOf(world);
    const std::vector<KeySummary> expected = {
        {2, F::Toggle, 1, true},      {3, F::Scene, 2, true},       {3, F::Toggle, 1, true},
        {0, F::NoFunction, 0, false}, {0, F::NoFunction, 0, false}, {0, F::NoFunction, 0, false},
        {0, F::NoFunction, 0, false}, {0, F::NoFunction, 0, false}};
    EXPECT_EQ(summary(*panel), expected);
    const TouchKey& first = panel->keys[0];
    EXPECT_EQ(first.key, 1);
    EXPECT_EQ(first.dt, 1) << "the swLight kind's codes";
    EXPECT_EQ(first.ot, 101);
    // The same number as the 4355 that the full telegram to an old board holds for this light
    // further down.
    EXPECT_EQ(first.add, 0x1103);
    EXPECT_EQ(first.on, 1);
}

// Asking for the options is itself a first use: it builds the slots, finds that the options are an
// empty object, removes them and returns nothing. The checks before and after that call therefore
// depend on their order.
TEST(TouchKeyToggle, NothingIsBuiltAtLoadAndEmptyOptionsGoAtFirstUse) {
    RecordWorld world = worldOf(Json::object(), {1, 2, 1, 0, 0, 0, 0, 0});
    const auto panel =
        std::dynamic_pointer_cast<TouchKeyToggle>(world.building().findItem(panelId));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->keys.empty());
    EXPECT_TRUE(panel->options.hasValue());
    EXPECT_FALSE(panel->generateOptions()) << "empty options give none";
    EXPECT_FALSE(panel->options.hasValue());
    EXPECT_EQ(panel->keys.size(), 8u) << "the first use built the slots";
}

// Key 2 is bound to 77, which no item has: the id is kept but there are no board fields to fill
// in. Code 16 matches no function, so key 3 has none, yet the number 16 survives. Key 4 has the
// toggle code 1 but no item, so it becomes a scene key while its functionCode stays 1.
TEST(TouchKeyToggle, OptionsBindKeysAndOddCodesKeepTheirNumber) {
    RecordWorld world =
        worldOf(Json{{"touch_key_type_id", 3}, {"key_1_item_id", 1}, {"key_2_item_id", 77}},
                {1, 3, 16, 1, 0, 0, 0, 0});
    const auto panel = panelOf(world);
    const std::vector<KeySummary> expected = {
        {1, F::Toggle, 1, true},      {77, F::DimInc, 3, false},    {0, F::NoFunction, 16, false},
        {0, F::Scene, 1, false},      {0, F::NoFunction, 0, false}, {0, F::NoFunction, 0, false},
        {0, F::NoFunction, 0, false}, {0, F::NoFunction, 0, false}};
    EXPECT_EQ(summary(*panel), expected);
}

// The layout is looked up by the id in the options, here the unknown 404, and then by the board's
// variant. If neither finds one, no slots are built and generateOptions throws instead of
// returning half a description.
TEST(TouchKeyToggle, KeysAreBuiltOnceAndOnlyWithALayout) {
    RecordWorld world =
        worldOf(Json{{"touch_key_type_id", 404}, {"key_1_item_id", 1}}, {1, 0, 0, 0, 0, 0, 0, 0});
    world.otherBoard().versionDefaultId = 0; // neither the id nor the variant names a layout
    const auto panel = panelOf(world);
    EXPECT_TRUE(panel->keys.empty());
    EXPECT_THROW(panel->generateOptions(), std::exception);

    // With a known variant again, the same call now succeeds, so a failed attempt does not block a
    // later one.
    world.otherBoard().versionDefaultId = 7;
    panel->fillOptions();
    ASSERT_EQ(panel->keys.size(), 8u);
    // The new options bind key 1 to light 2, but the slots already exist and keep light 1.
    panel->options = Json{{"key_1_item_id", 2}};
    panel->fillOptions();
    EXPECT_EQ(panel->keys[0].id, 1) << "slots are never rebuilt";
}

// Version 32 gets the old form and 33 the new one. The old form lists the eight keys with their
// board fields, so one key without them makes it throw. The new form leaves out keys with code 0
// and sends three values per key, which is why an unbound scene key 8 may go out with id 0.
TEST(TouchKeyToggle, OldBoardsGetEveryKeyInFullAndNewOnesOnlyKeysWithAFunction) {
    Json allBound = {{"touch_key_type_id", 3}};
    // Odd keys get light 2 and even keys light 3, both on the panel's board, so that no key lacks
    // its board fields.
    for (int key = 1; key <= 8; ++key)
        allBound["key_" + std::to_string(key) + "_item_id"] = key % 2 ? 2 : 3;
    const std::vector<int> codes = {1, 1, 2, 2, 1, 1, 15, 13};

    RecordWorld oldBoard = worldOf(allBound, codes, 32);
    const Json full = *panelOf(oldBoard)->generateOptions();
    ASSERT_EQ(full["keys"].size(), 8u);
    EXPECT_EQ(full["keys"][6], parseJson(R"({"id": 2, "key": 7, "type": 15, "dt": 1,
        "ot": 101, "add": 4355, "on": 1})"));
    // The group's id is the panel's own channel, the 9 given in panelWithLights.
    EXPECT_EQ(full["group"], parseJson(R"({"id": 9})"));

    RecordWorld newBoard =
        worldOf(Json{{"touch_key_type_id", 3}, {"key_1_item_id", 2}}, {1, 0, 0, 0, 0, 0, 0, 2}, 33);
    EXPECT_EQ((*panelOf(newBoard)->generateOptions())["keys"],
              parseJson(R"([{"id": 2, "key": 1, "type": 1}, {"id": 0, "key": 8, "type": 2}])"));

    RecordWorld unbound =
        worldOf(Json{{"touch_key_type_id", 3}, {"key_1_item_id", 2}}, {1, 0, 0, 0, 0, 0, 0, 0}, 32);
    EXPECT_THROW(panelOf(unbound)->generateOptions(), std::exception)
        << "an old board needs every key's board fields";
}

namespace {

// The panel's settings and keys as a report leaves them.
struct PanelState {
    std::uint32_t onColor, offColor, logoColor;
    std::int64_t keyBrightness, logoBrightness, lockTimeout;
    bool lockable;
    // Per key 1 to 8: its id, its long scene (-1 none) and its lock.
    std::vector<std::tuple<std::int64_t, std::int64_t, bool>> keys;
    friend bool operator==(const PanelState&, const PanelState&) = default;
};

// Copies the panel into plain values that can be compared at once. Colours become numbers, and a
// key without a long scene gives -1, so that it differs from a long scene of 0.
PanelState stateOf(const TouchKeyToggle& panel) {
    PanelState state{
        panel.onColor.argb(), panel.offColor.argb(), panel.logoColor.argb(), panel.keyBrightness,
        panel.logoBrightness, panel.lockTimeout,     panel.lockable,         {}};
    for (const TouchKey& key : panel.keys)
        state.keys.emplace_back(key.id, key.longScene.value_or(-1), key.locked);
    return state;
}

// Keys 1 to 3 bound to lights 1, 2 and 3, a scene key 4; the rest without a function.
RecordWorld reportWorld() {
    // The codes and options are chosen so that reports meet each sort of slot: bound toggle keys,
    // a scene key still without a scene and keys without a function.
    return worldOf(Json{{"touch_key_type_id", 3},
                        {"key_1_item_id", 1},
                        {"key_2_item_id", 2},
                        {"key_3_item_id", 3},
                        {"key_4_item_id", 0}},
                   {1, 1, 1, 2, 0, 0, 0, 0});
}

} // namespace

// The expected state starts as the panel's own and is carried along, so each row states only what
// its report changes and the comparison also catches changes to anything else. A row with no
// expect function must neither change nor redraw. That holds for lockable given as true: the value
// is read as a number, 1 for yes and 2 for no, and the boolean is passed over without an error.
TEST(TouchKeyToggle, BoardReportGivesTheSettingsScenesAndLocks) {
    RecordWorld world = reportWorld();
    const auto panel = panelOf(world);
    test::Redraws redraws(*panel);
    PanelState expected = stateOf(*panel);
    // Takes the key number as reports write it, from 1, and returns a reference so that a row can
    // assign to the entry directly.
    const auto key = [&expected](std::size_t number) -> auto& {
        return expected.keys[number - 1];
    };
    const struct {
        const char* report;
        std::function<void()> expect;
    } cases[] = {
        {R"({"onColor": {"r": 300, "g": 0, "b": -1}, "logoColor": {"r": 1, "g": 2, "b": 3}})",
         [&] {
             // Colour parts keep only their low eight bits: 300 - 256 = 44, which is 2C, and -1
             // becomes FF. The leading FF is full opacity.
             expected.onColor = 0xFF2C00FF;
             expected.logoColor = 0xFF010203;
         }},
        {R"({"keyBrightness": 40, "lockTimeout": 5000, "logoBrightness": 70})",
         [&] {
             expected.keyBrightness = 40;
             expected.lockTimeout = 5000;
             expected.logoBrightness = 70;
         }},
        {R"({"lockable": true})", nullptr},
        {R"({"lockable": 1})", [&] { expected.lockable = true; }},
        {R"({"lockable": 2})", [&] { expected.lockable = false; }},
        {R"({"scenes": [{"key": 3, "scene": 12}]})",
         [&] {
             // The scene takes the place of the light the key was bound to. A scene entry without
             // a longScene sets it to 0, not back to none.
             key(3) = {12, 0, false};
         }},
        {R"({"scenes": [{"key": 4, "scene": 5, "longScene": 7}, {"key": 9, "scene": 1},
                        {"key": 1, "scene": "6"}, {"scene": 8}, 3]})",
         [&] {
             // Only the first entry counts. The others are skipped one by one, without ending the
             // report: there is no key 9, "6" is text, one entry has no key and the bare 3 is no
             // object.
             key(4) = {5, 7, false};
         }},
        {R"({"lockStatus": [2, 5, 99, "1"]})",
         [&] {
             // Keys without a function can be locked too, as key 5 shows. The unknown 99 and the
             // text "1" are passed over.
             std::get<2>(key(2)) = true;
             std::get<2>(key(5)) = true;
         }},
        {R"({"lockStatus": [1]})",
         [&] {
             // The list is the complete set of locked keys, so keys 2 and 5 are unlocked merely by
             // being absent from it.
             std::get<2>(key(2)) = false;
             std::get<2>(key(5)) = false;
             std::get<2>(key(1)) = true;
         }},
        {R"({"lockStatus": []})", [&] { std::get<2>(key(1)) = false; }},
    };
    for (const auto& c : cases) {
        const int before = redraws;
        panel->onUpdateItem(parseJson(c.report));
        // The expectation is moved on only after the report was applied, and must be, before the
        // comparison below.
        if (c.expect) c.expect();
        EXPECT_EQ(stateOf(*panel), expected) << c.report;
        EXPECT_EQ(redraws > before, c.expect != nullptr) << "only a change redraws: " << c.report;
    }
}

// A fault at the top level, such as scenes being an object or a colour lacking a part, throws,
// unlike a bad entry inside the scenes or lock list, which is just skipped.
TEST(TouchKeyToggle, MistypedValueEndsTheReportWithoutRedrawing) {
    RecordWorld world = reportWorld();
    const auto panel = panelOf(world);
    test::Redraws redraws(*panel);
    // Each report's keys before the fault raise the key brightness to 40 or make the on colour
    // grey; the colours come first, the brightness after them.
    const char* reports[] = {
        R"({"keyBrightness": 40, "lockTimeout": "5000", "logoBrightness": 9})",
        R"({"onColor": {"r": 9, "g": 9, "b": 9}, "offColor": {"r": 1, "g": 2}})",
        R"({"keyBrightness": 40, "scenes": {"key": 1, "scene": 2}})",
        R"({"keyBrightness": 40, "lockStatus": 3})",
        R"({"onColor": {"r": 9, "g": 9, "b": 9}, "logoColor": [1, 2, 3]})",
    };
    for (const char* report : reports) {
        // Both fields are put back before each report, so that the check below can only pass
        // through a value this report has set.
        panel->keyBrightness = 100;
        panel->onColor = colors::white;
        EXPECT_THROW(panel->onUpdateItem(parseJson(report)), json::JsonReadError) << report;
        EXPECT_TRUE(panel->keyBrightness == 40 || panel->onColor == Color::opaque(9, 9, 9))
            << "keys before the fault stay applied: " << report;
    }
    // The first report does hold a logoBrightness of 9, but it comes after the mistyped
    // lockTimeout and is never reached.
    EXPECT_EQ(panel->logoBrightness, 100);
    EXPECT_EQ(redraws, 0);
}

// A report can arrive before anything has called fillOptions. The update has to build the slots
// first, otherwise the locks and scenes would have no keys to go to and be lost.
TEST(TouchKeyToggle, AReportBeforeTheFirstDrawingStillReachesItsKeys) {
    RecordWorld world = reportWorld();
    const auto panel =
        std::dynamic_pointer_cast<TouchKeyToggle>(world.building().findItem(panelId));
    ASSERT_TRUE(panel->keys.empty());
    panel->onUpdateItem(parseJson(R"({"lockStatus": [3], "scenes": [{"key": 4, "scene": 6}]})"));
    ASSERT_EQ(panel->keys.size(), 8u);
    EXPECT_TRUE(panel->keyNumbered(3)->locked);
    EXPECT_EQ(panel->keyNumbered(4)->id, 6);
}

// Only keys marked true are listed. A key set to false and one with no value are both left out, so
// 2 and 3 are missing from the first telegram. Unlocking the last key sends an empty list, not no
// list, since the list replaces the board's whole set.
TEST(TouchKeyToggle, LocksGoAsTheListOfLockedKeysInTheDialogsOrder) {
    RecordWorld world = reportWorld();
    const auto panel = panelOf(world);
    const TouchKeyLocks locks = {{1, true}, {2, false}, {3, std::nullopt}, {8, true}};
    panel->sendLockButtons(locks, 5400000);
    panel->sendLockButtons({{1, false}, {2, std::nullopt}}, 600000);
    const auto sent = world.session.sent.packets();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].dump(), R"({"id":50,"com":5,"lockStatus":[1,8],"lockTimeout":5400000})");
    EXPECT_EQ(sent[1].dump(), R"({"id":50,"com":5,"lockStatus":[],"lockTimeout":600000})");
    EXPECT_FALSE(panel->keyNumbered(1)->locked) << "the locks wait for the board";
    // Unlike the locks, the timeout is taken over at once when sending, so the panel already holds
    // the value of the second call.
    EXPECT_EQ(panel->lockTimeout, 600000);
}

// The request goes out only while the building's list of scenes is empty.
TEST(TouchKeyToggle, TheMainBoardIsAskedForScenesOnlyWhileTheBuildingHasNone) {
    RecordWorld world = reportWorld();
    const auto panel = panelOf(world);
    panel->requestScenesWhenNone();
    const auto asked = world.session.sent.of(CommandTypes::COMM_BR_GET_SCENES);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].device, &world.mainBoard()) << "the scenes live on the main board";
    // Without this the first request would still be in the record and the final check for an empty
    // one would fail.
    world.session.sent.clear();
    // One empty scenario is enough, because only the presence of an entry matters and not its
    // content.
    world.building().scenarios.push_back(std::make_shared<Scenario>());
    panel->requestScenesWhenNone();
    EXPECT_TRUE(world.session.sent.all.empty());
}
