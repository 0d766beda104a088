/*
 * Turns item records into typed items through ItemFactory and checks which class, id, building and
 * order come out. The helpers build a type catalogue and ItemRecords from the shared fixtures, and
 * a table expanded from HALVORO_ITEM_KINDS says which kinds must build an item. Most tests call
 * typedItems directly; the one on shared items goes through Building::fromJson, which uses the
 * factory for the building's own and its shared records. Dynamic values travel with the call, so a
 * kind can already read them while it is being made.
 */
#include "core/model/building/Building.h"
#include "core/model/building/SharedItem.h"
#include "core/model/catalogue/ItemType.h"
#include "core/model/item/Item.h"
#include "core/model/item/ItemKindList.h"
#include "core/model/item/dynamic/DynamicList.h"
#include "core/model/items/ItemFactory.h"
#include "core/model/items/ats/ATS.h"
#include "core/model/items/luxmeter/LuxMeter.h"
#include "core/model/items/outlet/Outlet.h"
#include "core/support/JsonCodec.h"
#include "testkit/ItemFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

using namespace halvoro;
using test::itemIdOf;

namespace {

// Every kind, from the kind table, and whether it builds an item. The class each builds is the
// one the table names: a kind's maker does not compile otherwise.
struct KindOfTable {
    ItemTypes kind;
    bool buildsItem;
};
// HALVORO_ITEM_KINDS takes two macros, one for kinds with a class and one for kinds without. Each
// yields one table row with its trailing comma, and the class name is dropped here. A kind added
// to the list thus joins the table without a change in this test.
#define HALVORO_TEST_BUILDS(name, Class) {ItemTypes::name, true},
#define HALVORO_TEST_BUILDS_NONE(name) {ItemTypes::name, false},
constexpr KindOfTable kindClasses[] = {
    HALVORO_ITEM_KINDS(HALVORO_TEST_BUILDS, HALVORO_TEST_BUILDS_NONE)};
#undef HALVORO_TEST_BUILDS_NONE
#undef HALVORO_TEST_BUILDS

std::vector<std::shared_ptr<ItemType>> catalogue(const std::function<char(char)>& letterCase) {
    std::vector<std::shared_ptr<ItemType>> types;
    for (const Json& record : test::itemTypeRecords()) {
        auto type = ItemType::fromJson(record);
        // The name is changed after the record is read, so the types differ from the fixtures in
        // letter case alone.
        std::transform(type->name.begin(), type->name.end(), type->name.begin(), letterCase);
        types.push_back(std::move(type));
    }
    return types;
}

std::vector<ItemRecord> itemRecordsOf(const Json& records) {
    std::vector<ItemRecord> read;
    for (const Json& record : records)
        read.push_back(ItemRecord::fromJson(record));
    return read;
}

// Uses the enum value as an index, so the fixture records must stand in the order of ItemTypes.
// The id is replaced in a copy, which lets a test use a kind under the id it needs.
Json recordOf(ItemTypes kind, std::int64_t id) {
    Json record = test::itemRecordsOfEveryKind()[static_cast<std::size_t>(kind)];
    record["id"] = id;
    return record;
}

std::vector<std::int64_t> itemFactoryIdsOf(const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<std::int64_t> ids;
    for (const auto& item : items)
        ids.push_back(item->id);
    return ids;
}

} // namespace

TEST(ItemFactory, EveryKindNameInAnyLetterCaseGivesItsClassOrIsDropped) {
    // A table shorter or longer than the enum would make the checks below incomplete, so the test
    // stops here in that case.
    ASSERT_EQ(std::size(kindClasses), itemTypesCount);
    const std::pair<const char*, std::function<char(char)>> letterCases[] = {
        {"as named", [](char c) { return c; }},
        {"upper case", [](char c) { return char(std::toupper(c)); }},
        {"lower case", [](char c) { return char(std::tolower(c)); }},
    };
    for (const auto& [caseName, letterCase] : letterCases) {
        const auto types = catalogue(letterCase);
        const auto typed = ItemFactory(types).typedItems(
            77, itemRecordsOf(test::itemRecordsOfEveryKind()), BuildingDynamicOptions());
        for (const auto& [kind, buildsItem] : kindClasses) {
            const std::int64_t itemId = itemIdOf(kind);
            // Items are looked up by id and not by position, because kinds that build nothing
            // leave no gap in the result.
            const auto found = std::find_if(typed.begin(), typed.end(), [itemId](const auto& item) {
                return item->id == itemId;
            });
            const std::string where = itemTypesName(kind) + ", " + caseName;
            if (!buildsItem) {
                EXPECT_EQ(found, typed.end()) << where << " builds no item";
                continue;
            }
            ASSERT_NE(found, typed.end()) << where;
            EXPECT_EQ((*found)->kind(), kind) << where;
            EXPECT_EQ((*found)->buildingId, 77) << where;
        }
        // The total catches what the lookups by id would miss, such as an item built twice. The 7
        // is the number of kinds that build none and has to follow the kind table.
        EXPECT_EQ(typed.size(), itemTypesCount - 7) << caseName;
    }
}

TEST(ItemFactory, LeavesOutWhatCannotBeTypedAndKeepsTheOrder) {
    // The ids are deliberately out of order: 3, 4, 5, 1, 0, 6, 2. The expected 3, 1, 2 shows both
    // that the unusable records are gone and that the rest is not sorted by id.
    Json records = Json::array();
    records.push_back(recordOf(ItemTypes::outlet, 3));
    Json unknownKind = recordOf(ItemTypes::outlet, 4);
    unknownKind["item_type_id"] = 999;
    records.push_back(unknownKind);
    // The kind is known, but its options cannot be read. That costs this one item and not the
    // whole list.
    Json badOptions = recordOf(ItemTypes::pixel, 5);
    badOptions["options"]["type"] = "RGB"; // type names are exact
    records.push_back(badOptions);
    records.push_back(recordOf(ItemTypes::swLight, 1));
    records.push_back(Json::object()); // unreadable as a whole: id 0, kind 0
    // This record is readable too, but its kind builds no item, so id 6 is absent from the result.
    records.push_back(recordOf(ItemTypes::pump, 6));
    records.push_back(recordOf(ItemTypes::dimLight, 2));
    const auto types = catalogue([](char c) { return c; });
    const auto typed =
        ItemFactory(types).typedItems(10, itemRecordsOf(records), BuildingDynamicOptions());
    EXPECT_EQ(itemFactoryIdsOf(typed), (std::vector<std::int64_t>{3, 1, 2}));
}

TEST(ItemFactory, TypedBuildingAppendsSharedItemsOnceAfterItsOwn) {
    const auto types = catalogue([](char c) { return c; });
    const ItemFactory factory(types);
    Json ofAnotherBuilding = recordOf(ItemTypes::swLight, 1);
    ofAnotherBuilding["building_id"] = 55; // a record of another building id ends up in this one
    // Shared records count by item_id, not by their own id. Record 71 carries item_id 2, which the
    // building already has, so it is left out. Records 72 and 73 both carry item_id 9, so the
    // first is taken and the second dropped. The null among the items is skipped without harm to
    // its neighbours.
    auto building = Building::fromJson(
        Json{{"id", 10},
             {"items", Json::array({ofAnotherBuilding, nullptr, recordOf(ItemTypes::outlet, 2)})},
             {"sharedItems", Json::array({Json{{"id", 71},
                                               {"item_id", 2},
                                               {"building_id", 20},
                                               {"item_type_id", 11},
                                               {"dest_region_id", 12},
                                               {"device_id", 200},
                                               {"item_on", 2},
                                               {"name", "Same id as own"}},
                                          Json{{"id", 72},
                                               {"item_id", 9},
                                               {"building_id", 20},
                                               {"item_type_id", 11},
                                               {"dest_region_id", 12},
                                               {"device_id", 200},
                                               {"item_on", 3},
                                               {"src_building_name", "Office"},
                                               {"name", "Shared"}},
                                          Json{{"id", 73},
                                               {"item_id", 9},
                                               {"building_id", 21},
                                               {"item_type_id", 2},
                                               {"name", "Shared twice"}}})}},
        &factory);

    EXPECT_EQ(itemFactoryIdsOf(building->items()), (std::vector<std::int64_t>{1, 2, 9}));
    EXPECT_FALSE(building->items()[1]->shared) << "the building's own item wins";
    // The two records with item_id 9 have different type ids, 11 and 2, so the cast to Outlet also
    // tells which of them was taken.
    const auto shared = std::dynamic_pointer_cast<Outlet>(building->items()[2]);
    ASSERT_NE(shared, nullptr) << "the first shared item with the id wins";
    EXPECT_TRUE(shared->shared);
    EXPECT_EQ(shared->storedName, "Shared");
    // A shared record uses other key names than an item record: src_building_name becomes the
    // debug name, dest_region_id the region and item_on the channel.
    EXPECT_EQ(shared->debugName, "Office");
    EXPECT_EQ(shared->regionId, 12);
    EXPECT_EQ(shared->on, 3);
    // The building's id replaces the one in each record: 55 on the first own item and 20 on the
    // shared one both become 10.
    for (const auto& item : building->items())
        EXPECT_EQ(item->buildingId, 10) << item->id;
}

TEST(ItemFactory, AKindReadsItsDynamicValuesAsItIsMade) {
    const auto types = catalogue([](char c) { return c; });
    // The type id is taken from the fixture so that the property defined below belongs to the same
    // kind as the item; the id 0 plays no part.
    const std::int64_t luxKind = recordOf(ItemTypes::luxMeter, 0)["item_type_id"];
    const std::vector<DynamicProperty> properties = {
        DynamicProperty::fromJson({{"id", 4}, {"item_type_id", luxKind}, {"name", "type"}})};
    // The value names item 8 and property 4, and property 4 is called "type", so the item's
    // options gain "type": "BH1750".
    const ItemFactory factory(types, {}, properties);
    const auto values = BuildingDynamicOptions::fromJson(parseJson(
        R"({"dynamicPropertyValues": [{"item_id": 8, "dynamic_property_id": 4,
                                       "value": "BH1750"}]})"));
    Json record = recordOf(ItemTypes::luxMeter, 8);
    record["options"] = Json::object(); // the sensor's type comes as a dynamic value alone

    const auto typed = factory.typedItems(10, itemRecordsOf(Json::array({record})), values);
    ASSERT_EQ(typed.size(), 1u);
    const auto meter = std::dynamic_pointer_cast<LuxMeter>(typed.front());
    ASSERT_NE(meter, nullptr);
    // The meter's type is worked out from its options. With the record's options empty, it can
    // match only if the dynamic value was laid over them first.
    EXPECT_EQ(meter->type, LuxMeter::luxSensorType);
    EXPECT_EQ(meter->options->value("type", ""), "BH1750");
}

TEST(ItemFactory, TransferSwitchStartsWithItsStandbyDefaults) {
    // The braces matter: with Item() in their place, the line would declare a function instead of
    // an object. An item without options leaves the switch at its defaults.
    const ATS ats(Item{});
    EXPECT_EQ(ats.mode, 0);
    EXPECT_EQ(ats.standbyTimeout, 600000);
    EXPECT_EQ(ats.startCount, 10);
}
