/*
 * Checks how layout records are read from and written to JSON, and how floors and item groups look
 * up their contents. The record tests call fromJson directly and need no session. The lookup tests
 * share a fixture with one building, which they sign in to a session; a Floor or ItemGroup then
 * holds just ids and a context and finds its regions or items through the building with that id.
 * The order of the building's own lists decides the order of the results.
 */
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Floor.h"
#include "core/model/layout/ItemGroup.h"
#include "core/model/layout/ItemGroupItem.h"
#include "core/model/layout/Region.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/ModelFixtures.h"
#include "testkit/RecordSession.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(RegionTest, PlaceIsRequiredAndAllowedIsNeverRead) {
    struct Case {
        const char* record;
        bool fails;
    };
    // x has to be a number: missing, null and the text "0.5" all throw. floor_id may be left out,
    // as in the first case, but must not be a text when given.
    for (const Case& c :
         {Case{R"({"x": 0.5, "y": 1})", false}, Case{R"({"y": 1})", true},
          Case{R"({"x": null, "y": 1})", true}, Case{R"({"x": "0.5", "y": 1})", true},
          Case{R"({"x": 0.5, "y": 1, "floor_id": "2"})", true}}) {
        if (c.fails)
            EXPECT_THROW(Region::fromJson(parseJson(c.record)), json::JsonReadError) << c.record;
        else
            EXPECT_NO_THROW(Region::fromJson(parseJson(c.record))) << c.record;
    }
    // The record says allowed is true and the region still comes out not allowed, so the
    // permission has to be set from elsewhere. The key is written by toJson all the same.
    const auto region =
        Region::fromJson(parseJson(R"({"id": 3, "x": 1, "y": 0, "allowed": true})"));
    EXPECT_FALSE(region->allowed);
    EXPECT_EQ(region->x, 1.0);
    EXPECT_EQ(test::keysOf(region->toJson()),
              (std::vector<std::string>{"id", "floor_id", "name", "x", "y", "checked", "allowed"}));
}

TEST(ItemGroupTest, EveryKeyRequiredAndBuildingIdFromTheBuilding) {
    const Json group = parseJson(R"({"id": 1, "name": "g", "region_id": 2, "master_item_id": 3})");
    // The building id is passed in by the caller and is not part of the JSON, which is why toJson
    // gives back exactly the four keys that were read.
    const auto read = ItemGroup::fromJson(group, 10);
    EXPECT_EQ(read->buildingId, 10);
    EXPECT_EQ(read->toJson(), group);
    for (const char* key : {"id", "name", "region_id", "master_item_id"}) {
        Json broken = group;
        broken.erase(key);
        EXPECT_THROW(ItemGroup::fromJson(broken, 10), json::JsonReadError) << key;
    }
}

TEST(ItemGroupItemTest, VisibleOnlyForTheIntegerOne) {
    // A record with no other key is accepted here. A true is not the integer 1, so it reads as
    // hidden and is written back as 0.
    EXPECT_TRUE(ItemGroupItem::fromJson(Json{{"is_visible", 1}})->isVisible);
    EXPECT_FALSE(ItemGroupItem::fromJson(Json{{"is_visible", true}})->isVisible);
    EXPECT_EQ(ItemGroupItem::fromJson(Json{{"is_visible", true}})->toJson()["is_visible"], 0);
}

// A building with regions on two floors and a group whose master may or may not be a member.
struct LayoutFixture : ::testing::Test {
    std::shared_ptr<User> account = std::make_shared<User>();
    std::shared_ptr<Building> building = std::make_shared<Building>("b", 10);

    void SetUp() override {
        // Each tuple is id, floor and allowed. Region 3 lies on floor 1 without being allowed and
        // region 2 is allowed on another floor, so each of the two conditions has a region that
        // fails it alone.
        for (auto [id, floor, allowed] :
             {std::tuple{1, 1, true}, {2, 2, true}, {3, 1, false}, {4, 1, true}}) {
            auto region = std::make_shared<Region>();
            region->id = id;
            region->floorId = floor;
            region->allowed = allowed;
            building->regions.push_back(region);
        }
        for (int id : {100, 101, 102}) {
            auto item = std::make_shared<Item>();
            item->id = id;
            building->addItem(item);
        }
        // Each pair is membership id and item id. Item 102 comes before 100, against the
        // building's item order; 555 names no item, and item 101 has no membership.
        for (auto [id, itemId] : {std::pair{1, 102}, {2, 100}, {3, 555}}) {
            auto membership = std::make_shared<ItemGroupItem>();
            membership->id = id;
            membership->itemGroupId = 7;
            membership->itemId = itemId;
            building->itemGroupItems.push_back(membership);
        }
        account->buildings.push_back(building);
    }
};

TEST_F(LayoutFixture, FloorListsItsAllowedRegionsInBuildingOrder) {
    test::RecordSession session;
    // Has to come before the lookups: the floor reaches the building through the session's
    // account, by the building id 10.
    session.signIn(account);
    Floor floor;
    floor.context = &session.context;
    floor.id = 1;
    floor.buildingId = 10;
    std::vector<std::int64_t> ids;
    for (const auto& region : floor.regions())
        ids.push_back(region->id);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 4}));

    // The permission is looked at on every call, so the same floor now gives an empty list.
    for (const auto& region : building->regions)
        region->allowed = false;
    EXPECT_TRUE(floor.regions().empty());
    // The account has no building 99; the answer is an empty list, not an exception.
    floor.buildingId = 99;
    EXPECT_TRUE(floor.regions().empty());
}

TEST_F(LayoutFixture, GroupMembersFollowMembershipOrderAndMasterMustBeAMember) {
    test::RecordSession session;
    session.signIn(account);
    ItemGroup group;
    group.context = &session.context;
    group.id = 7;
    group.buildingId = 10;
    group.masterItemId = 100;
    const auto members = group.items();
    // Asserted and not just expected, because the next lines index into the list.
    ASSERT_EQ(members.size(), 2u); // the membership naming a missing item is skipped
    EXPECT_EQ(members[0]->id, 102);
    EXPECT_EQ(members[1]->id, 100);
    EXPECT_EQ(group.master()->id, 100);
    // Item 101 exists in the building but has no membership in group 7, so the group has no master
    // and gives null.
    group.masterItemId = 101;
    EXPECT_EQ(group.master(), nullptr);
}

} // namespace
} // namespace halvoro
