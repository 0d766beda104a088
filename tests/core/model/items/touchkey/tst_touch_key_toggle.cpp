#include "core/model/board/KnxDevice.h"
#include "core/model/items/touchkey/TouchKeyToggle.h"
#include "core/support/JsonCodec.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

namespace {

constexpr std::int64_t panelId = 50;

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
    return RecordWorld(panelWithLights(panelOptions), [&](Json& account) {
        for (std::size_t key = 0; key < codes.size(); ++key)
            account["touchKeyTypes"][0]["key_" + std::to_string(key + 1)] = codes[key];
        account["versions"][1]["id"] = versionId;
        account["buildings"][0]["devices"][1]["version_id"] = versionId;
    });
}

struct KeySummary {
    std::int64_t id;
    TouchKeyFunction type;
    std::int64_t functionCode;
    bool hasBoardFields;
    friend bool operator==(const KeySummary&, const KeySummary&) = default;
};

std::vector<KeySummary> summary(const TouchKeyToggle& panel) {
    std::vector<KeySummary> keys;
    for (const TouchKey& key : panel.keys)
        keys.push_back({key.id, key.type, key.functionCode, key.add.has_value()});
    return keys;
}

std::shared_ptr<TouchKeyToggle> panelOf(RecordWorld& world) {
    auto panel = std::dynamic_pointer_cast<TouchKeyToggle>(world.building().findItem(panelId));
    panel->fillOptions();
    return panel;
}

using F = TouchKeyFunction;

} // namespace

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
    EXPECT_EQ(first.add, 0x1103);
    EXPECT_EQ(first.on, 1);
}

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

TEST(TouchKeyToggle, KeysAreBuiltOnceAndOnlyWithALayout) {
    RecordWorld world =
        worldOf(Json{{"touch_key_type_id", 404}, {"key_1_item_id", 1}}, {1, 0, 0, 0, 0, 0, 0, 0});
    world.otherBoard().versionDefaultId = 0; // neither the id nor the variant names a layout
    const auto panel = panelOf(world);
    EXPECT_TRUE(panel->keys.empty());
    EXPECT_THROW(panel->generateOptions(), std::exception);

    world.otherBoard().versionDefaultId = 7;
    panel->fillOptions();
    ASSERT_EQ(panel->keys.size(), 8u);
    panel->options = Json{{"key_1_item_id", 2}};
    panel->fillOptions();
    EXPECT_EQ(panel->keys[0].id, 1) << "slots are never rebuilt";
}

TEST(TouchKeyToggle, OldBoardsGetEveryKeyInFullAndNewOnesOnlyKeysWithAFunction) {
    Json allBound = {{"touch_key_type_id", 3}};
    for (int key = 1; key <= 8; ++key)
        allBound["key_" + std::to_string(key) + "_item_id"] = key % 2 ? 2 : 3;
    const std::vector<int> codes = {1, 1, 2, 2, 1, 1, 15, 13};

    RecordWorld oldBoard = worldOf(allBound, codes, 32);
    const Json full = *panelOf(oldBoard)->generateOptions();
    ASSERT_EQ(full["keys"].size(), 8u);
    EXPECT_EQ(full["keys"][6], parseJson(R"({"id": 2, "key": 7, "type": 15, "dt": 1,
        "ot": 101, "add": 4355, "on": 1})"));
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
