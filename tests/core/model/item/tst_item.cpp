/*
 * Checks that an item survives the way from JSON record to Item and back, and that it names
 * itself, keeps its log, hides and asks for its state as expected. The record and log tests work
 * on a lone Item, while the tests on copying, names, visibility and board requests load a
 * RecordWorld and fetch the lamp from its building, because those answers depend on the building's
 * boards, modes and group memberships. Several tests walk a table of cases and print the row's
 * name or record when it fails.
 */
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/item/Item.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/layout/ItemGroupItem.h"
#include "core/support/JsonCodec.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace halvoro;
using test::RecordWorld;

namespace {

// A switched light (id 1) and a music player (id 2) on the building's second board.
Json itemsOnTheSecondBoard() {
    // The lamp's "on" value 12 is its channel and comes back as the second half of the technical
    // name "3-12" in the tests below.
    return Json::array(
        {Json{{"id", 1}, {"item_type_id", 2}, {"device_id", 101}, {"on", 12}, {"name", "Lamp"}},
         Json{{"id", 2}, {"item_type_id", 13}, {"device_id", 101}, {"on", 1}, {"name", "Hall"}}});
}

// Keeps missing options ("absent") apart from an empty object ("{}"). The text is compared as it
// stands, so expected values must be written compactly, without spaces.
std::string optionsText(const Item& item) {
    return item.options ? item.options->dump() : "absent";
}

} // namespace

TEST(ItemRecord, ReadsOptionsAndOverlaysTheDynamicOptions) {
    struct Case {
        const char* name;
        const char* record;
        const char* options; // "absent", or the expected object
        std::int64_t id;     // 0 when the record fails as a whole
    };
    // A value of the wrong type and a text with the wrong content end differently. The number 5 is
    // dropped and the item keeps id 1, while the texts "[1]" and "{" fail the whole record and the
    // id falls to 0. Dynamic options follow the same split.
    const Case cases[] = {
        {"options as JSON text", R"({"id": 1, "options": "{\"type\": \"both\"}"})",
         R"({"type":"both"})", 1},
        {"options as an object", R"({"id": 1, "options": {"a": [1]}})", R"({"a":[1]})", 1},
        {"options as a number", R"({"id": 1, "options": 5})", "absent", 1},
        {"options as the text null", R"({"id": 1, "options": "null"})", "absent", 1},
        {"options text of a list", R"({"id": 1, "options": "[1]"})", "absent", 0},
        {"options text that is no JSON", R"({"id": 1, "options": "{"})", "absent", 0},
        {"dynamic value wins over the option",
         R"({"id": 1, "options": {"a": 0, "b": 2}, "dynamicOptions": {"a": 1}})",
         R"({"a":1,"b":2})", 1},
        {"no dynamic values keep the options", R"({"id": 1, "options": {"a": 0}})", R"({"a":0})",
         1},
        {"dynamic options as JSON text", R"({"id": 1, "dynamicOptions": "{\"a\": 1}"})",
         R"({"a":1})", 1},
        {"dynamic options text of a list", R"({"id": 1, "dynamicOptions": "[1]"})", "absent", 0},
        {"dynamic options as a number", R"({"id": 1, "dynamicOptions": 3})", "absent", 1},
        {"a mistyped scalar", R"({"id": "1", "options": {"a": 1}})", "absent", 0},
    };
    for (const Case& c : cases) {
        // A failed record still yields an item, so the pointer can be used without a null check;
        // the id 0 is what marks the failure.
        const auto item = Item::fromJson(parseJson(c.record));
        EXPECT_EQ(item->id, c.id) << c.name;
        EXPECT_EQ(optionsText(*item), c.options) << c.name;
    }
}

TEST(ItemRecord, ItemsReadWithEmptyOptionsEachChangeTheirOwn) {
    const auto first = Item::fromJson(parseJson(R"({"id": 1, "options": {}})"));
    const auto second = Item::fromJson(parseJson(R"({"id": 2, "options": {}})"));
    // Writing through edit() must stay with this one item. If empty options were one common
    // object, the 1 would turn up in the second item and in the third, which is read after the
    // change.
    first->options.edit()["a"] = 1;
    EXPECT_EQ(optionsText(*first), R"({"a":1})");
    EXPECT_EQ(optionsText(*second), "{}");
    EXPECT_EQ(optionsText(*Item::fromJson(parseJson(R"({"id": 3, "options": {}})"))), "{}");
}

TEST(ItemRecord, FlagsReadAndWriteInTheirOwnForms) {
    struct Case {
        const char* record;
        bool hasSchedule;
        bool logEnabled;
        int writtenLog;
    };
    // Only the number 1 switches the log on; 2 and null count as off and are written back as 0.
    const Case cases[] = {
        {R"({})", false, false, 0},
        {R"({"hasSchedule": true, "log": 1})", true, true, 1},
        {R"({"log": 2})", false, false, 0},
        {R"({"log": null})", false, false, 0},
    };
    for (const Case& c : cases) {
        const auto item = Item::fromJson(parseJson(c.record));
        EXPECT_EQ(item->hasSchedule, c.hasSchedule) << c.record;
        EXPECT_EQ(item->logEnabled, c.logEnabled) << c.record;
        EXPECT_EQ(item->toJson()["log"], c.writtenLog) << c.record;
    }
    EXPECT_TRUE(Item().hasSchedule) << "a new item keeps schedules, a read one without the key not";
    // The text "1" is a mistyped log value and fails the record. The true seen here is therefore
    // the constructor's default, since a readable record without the key gives false.
    EXPECT_TRUE(Item::fromJson(parseJson(R"({"id": 4, "log": "1"})"))->hasSchedule)
        << "a failing record gives the all-default item";
}

TEST(ItemRecord, WritesItsKeysInOrderAndReadsThemBack) {
    // The record lists its keys in the order toJson must write them, so a key added to toJson
    // needs its place here too.
    const Json record = parseJson(R"({"hasSchedule": true, "id": 7, "building_id": 10,
        "item_type_id": 3, "region_id": 11, "v": 2, "device_id": 100, "on": 4, "shared": true,
        "name": "Lamp", "debugName": "Office", "options": {"a": 1}, "dynamicOptions": {"b": 2},
        "byKey": true, "log": 1})");
    const Json written = Item::fromJson(record)->toJson();
    EXPECT_EQ(test::keysOf(written), test::keysOf(record));
    // The dynamic value b was merged into the options at reading, so the written options hold
    // both. Reading them back lays b over an equal b, which is why the second round trip changes
    // nothing.
    EXPECT_EQ(written["options"], parseJson(R"({"a": 1, "b": 2})"));
    EXPECT_EQ(Item::fromJson(written)->toJson(), written);
    EXPECT_TRUE(Item().toJson()["options"].is_null());
}

TEST(ItemRecord, CopyTakesTheRecordButNotTheRunTimeState) {
    RecordWorld world(itemsOnTheSecondBoard());
    // Technical mode is on before the copy is made, so a copy that took the shown name would store
    // "3-12" instead of "Lamp".
    world.building().technicalNames = true;
    auto& source = *world.building().findItem(1);
    source.logs.add(Json{{"t", 1}});
    source.keyId = 9;
    int sourceViews = 0;
    // Counts the views of the source. A signal raised by the copy must not arrive here.
    QObject::connect(&source, &Item::changed, [&sourceViews] { ++sourceViews; });
    Swl copy(source);
    EXPECT_EQ(copy.storedName, "Lamp") << "the technical name never replaces the stored one";
    EXPECT_EQ(copy.name(), "3-12");
    EXPECT_TRUE(copy.logs.empty());
    EXPECT_EQ(copy.keyId, 0);
    copy.updateViews();
    EXPECT_EQ(sourceViews, 0) << "the copy has views of its own";
    EXPECT_EQ(copy.on, 12);
}

TEST(ItemName, TechnicalModeNamesTheBoardNumberAndChannel) {
    RecordWorld world(itemsOnTheSecondBoard());
    const auto lamp = world.building().findItem(1);
    EXPECT_EQ(lamp->name(), "Lamp");
    world.building().technicalNames = true;
    EXPECT_EQ(lamp->name(), "3-12");
    // Writing uses the name as shown, so in technical mode the JSON carries "3-12" and not the
    // stored "Lamp".
    EXPECT_EQ(lamp->toJson()["name"], "3-12");
    lamp->deviceId = 555;
    EXPECT_EQ(lamp->name(), "Lamp") << "without its board the item keeps its name";
}

TEST(ItemLog, KeepsOneEntryPerTimeStamp) {
    struct Case {
        const char* name;
        const char* message;
        const char* expected;
    };
    // Each row starts from stamps 5 and 6, both with v 1. The first entry with a stamp wins, also
    // inside a replacing list, and 6.0 equals 6. One entry of another shape rejects the whole
    // message: the good entry with stamp 1 is not taken either.
    const Case cases[] = {
        {"appended entry with a known time",
         R"({"com": 19, "append": true, "log": [{"t": 5, "v": 2}]})",
         R"([{"t": 5, "v": 1}, {"t": 6, "v": 1}])"},
        {"a known time written as a fraction",
         R"({"com": 19, "append": true, "log": [{"t": 6.0, "v": 2}]})",
         R"([{"t": 5, "v": 1}, {"t": 6, "v": 1}])"},
        {"appended new entries", R"({"com": 19, "append": true, "log": [{"t": 7}]})",
         R"([{"t": 5, "v": 1}, {"t": 6, "v": 1}, {"t": 7}])"},
        {"replacing list", R"({"com": 19, "log": [{"t": 8}, {"t": 8, "v": 3}, {"t": 9}]})",
         R"([{"t": 8}, {"t": 9}])"},
        {"not a log message", R"({"com": 18, "log": []})",
         R"([{"t": 5, "v": 1}, {"t": 6, "v": 1}])"},
        {"no list", R"({"com": 19})", R"([{"t": 5, "v": 1}, {"t": 6, "v": 1}])"},
        {"entry of another shape", R"({"com": 19, "log": [{"t": 1}, 4]})",
         R"([{"t": 5, "v": 1}, {"t": 6, "v": 1}])"},
    };
    for (const Case& c : cases) {
        Item item;
        item.onUpdateItem(parseJson(R"({"com": 19, "log": [{"t": 5, "v": 1}, {"t": 6, "v": 1}]})"));
        item.onUpdateItem(parseJson(c.message));
        EXPECT_EQ(Json(std::vector<Json>(item.logs.begin(), item.logs.end())),
                  parseJson(c.expected))
            << c.name;
    }
}

// A board that keeps sending never makes the log grow without bound: the latest 10,000 entries
// are kept, and a stamp that went may come again.
TEST(ItemLog, KeepsTheLatestTenThousandEntries) {
    Item item;
    const auto send = [&item](int from, int count) {
        Json entries = Json::array();
        for (int t = from; t < from + count; ++t)
            entries.push_back(Json{{"t", t}});
        item.onUpdateItem(Json{{"com", 19}, {"append", true}, {"log", std::move(entries)}});
    };
    // 60 messages of 200 entries give 12,000 stamps, 0 to 11,999. With 10,000 kept, the first
    // 2,000 go and the log starts at 2,000.
    for (int message = 0; message < 60; ++message)
        send(message * 200, 200);
    ASSERT_EQ(item.logs.size(), 10'000u);
    EXPECT_EQ(item.logs[0]["t"], 2'000) << "the earliest received went";
    EXPECT_EQ(item.logs[9'999]["t"], 11'999);
    // Stamp 0 was dropped earlier, so it counts as new. It lands at the end because the log keeps
    // the order of arrival, not of time, and it pushes out 2,000.
    send(0, 1);
    EXPECT_EQ(item.logs[9'999]["t"], 0);
    EXPECT_EQ(item.logs[0]["t"], 2'001);
    send(2'001, 1);
    EXPECT_EQ(item.logs[9'999]["t"], 0) << "a stamp still kept is not taken twice";
    item.onUpdateItem(parseJson(R"({"com": 19, "log": [{"t": 1}]})"));
    EXPECT_EQ(item.logs.size(), 1u) << "a list without \"append\" replaces the log";
}

TEST(ItemFullState, AsksTheBoardUnlessASceneIsRecorded) {
    RecordWorld world(itemsOnTheSecondBoard());
    test::SentCommands& router = world.session.sent;
    // The main board is reached neither locally nor through the broker: the lamp asks its own.
    const auto lamp = world.building().findItem(1);

    // The list of sent commands is not cleared between the steps. One entry after the second
    // request, and still one after the third, shows that the first and third sent nothing.
    world.building().scenarioMode = true;
    lamp->fullStateRequest();
    EXPECT_TRUE(router.all.empty());

    world.building().scenarioMode = false;
    lamp->fullStateRequest();
    ASSERT_EQ(router.all.size(), 1u);
    EXPECT_EQ(router.all[0].device, &world.otherBoard());
    EXPECT_EQ(router.packets(), std::vector<Json>{parseJson(R"({"id": 1, "com": 7})")});

    lamp->buildingId = 404; // no building: no board to ask
    lamp->fullStateRequest();
    EXPECT_EQ(router.all.size(), 1u);
}

TEST(ItemValues, ReadsMeasuredValuesAsReals) {
    // Text is read with surrounding blanks and exponents allowed. Whatever gives no number, "nan"
    // included, reads as 0, so a caller cannot tell it from a measured 0.
    const std::pair<Json, double> cases[] = {
        {Json(2.5), 2.5},      {Json(3), 3.0},       {Json("35.5"), 35.5}, {Json(" 7 "), 7.0},
        {Json("high"), 0.0},   {Json("nan"), 0.0},   {Json(), 0.0},        {Json(true), 0.0},
        {Json("1e3"), 1000.0}, {Json::array(), 0.0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_DOUBLE_EQ(Item::readDoubleValue(value), expected) << value.dump();
}

TEST(ItemVisibility, AnInvisibleGroupMembershipHidesTheItem) {
    RecordWorld world(itemsOnTheSecondBoard());
    const auto lamp = world.building().findItem(1);
    EXPECT_TRUE(lamp->visible());
    auto member = std::make_shared<ItemGroupItem>();
    member->itemId = 1;
    member->isVisible = true;
    world.building().itemGroupItems.push_back(member);
    EXPECT_TRUE(lamp->visible());
    // The item now has two memberships, one visible and one hidden, so a single hidden one is
    // enough to hide it.
    auto hidden = std::make_shared<ItemGroupItem>(*member);
    hidden->isVisible = false;
    world.building().itemGroupItems.push_back(hidden);
    EXPECT_FALSE(lamp->visible());
}
