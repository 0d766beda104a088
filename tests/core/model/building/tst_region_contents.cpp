/*
 * Checks which groups and items of a region are shown, in its small tile and in its full dialog.
 * Each test builds a RecordWorld from account records, asks RegionContents for one region and
 * compares ids or cell counts. The contents are worked out when forTile() or forDialog() is
 * called, so a test that changes the building or an item asks again afterwards. The hall serves
 * the tests about kinds and access, the kitchen those about counts and groups.
 */
#include "core/model/building/RegionContents.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/items/security/Security.h"
#include "core/model/layout/ItemGroup.h"
#include "core/model/layout/Region.h"
#include "core/support/JsonCodec.h"
#include "testkit/ItemFixtures.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::RecordWorld;

// The hall has to be the region that the fixture's item records already sit in, since world() adds
// the kitchen alone.
constexpr std::int64_t kHall = 11;
constexpr std::int64_t kKitchen = 12;

// Starts from a complete switched light record and changes its id and region, so the other fields
// stay as the fixture has them.
Json light(std::int64_t id, std::int64_t region) {
    Json record = test::itemRecordsOfEveryKind().at(int(ItemTypes::swLight));
    record["id"] = id;
    record["region_id"] = region;
    return record;
}

// The hall holds one item of every kind; the kitchen `lights` switched lights (ids 5000 on) and
// `groups` groups of two of them each (ids 70 on, the first light of each its master).
RecordWorld world(int lights, int groups, int hiddenMembers = 0) {
    // The counts are captured by value, so the edit of the account does not depend on the lifetime
    // of this function's parameters.
    return RecordWorld(test::itemRecordsOfEveryKind(), [=](Json& account) {
        Json& building = account["buildings"][0];
        building["regions"].push_back(
            Json{{"id", kKitchen}, {"name", "Kitchen"}, {"x", 0}, {"y", 0}});
        for (int i = 0; i < lights; ++i)
            building["items"].push_back(light(5000 + i, kKitchen));
        building["itemGroups"] = Json::array();
        building["itemGroupItems"] = Json::array();
        for (int g = 0; g < groups; ++g) {
            // Group g is mastered by light 5000 + 2g and also holds the next one: group 70 has
            // 5000 and 5001, group 71 has 5002 and 5003. A caller therefore needs at least twice
            // as many lights as groups, or the links name lights that were not made.
            building["itemGroups"].push_back(Json{{"id", 70 + g},
                                                  {"name", "Group " + std::to_string(g)},
                                                  {"region_id", kKitchen},
                                                  {"master_item_id", 5000 + 2 * g}});
            // Members are numbered across all groups as 2g + m, and those below `hiddenMembers`
            // are hidden. With a value of 1 that is light 5000 alone, the master of the first
            // group.
            for (int m = 0; m < 2; ++m)
                building["itemGroupItems"].push_back(
                    Json{{"id", 700 + 2 * g + m},
                         {"item_group_id", 70 + g},
                         {"item_id", 5000 + 2 * g + m},
                         {"is_visible", 2 * g + m < hiddenMembers ? 0 : 1}});
        }
    });
}

std::vector<std::int64_t> regionContentsIdsOf(const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<std::int64_t> ids;
    for (const auto& item : items)
        ids.push_back(item->id);
    return ids;
}

// With 12 lights and 2 groups, the groups take two of the nine cells and seven are left for items.
// The first item is still 5000 although it belongs to a group, because a visible member keeps a
// cell of its own.
TEST(RegionContents, ATileShowsNineCellsGroupsFirst) {
    const struct {
        int lights, groups;
        std::size_t groupCells, itemCells;
        std::int64_t firstItem;
    } cases[] = {
        {12, 0, 0, 9, 5000},
        {12, 2, 2, 7, 5000},
        {3, 0, 0, 3, 5000},
        {0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lights << " lights, " << c.groups << " groups");
        RecordWorld w = world(c.lights, c.groups);
        const auto contents =
            RegionContents::forTile(w.building(), *w.building().findRegion(kKitchen));
        EXPECT_EQ(contents.groups.size(), c.groupCells);
        // Has to stop the test on a mismatch, as front() below is undefined on an empty list.
        ASSERT_EQ(contents.items.size(), c.itemCells);
        if (c.itemCells) {
            EXPECT_EQ(contents.items.front()->id, c.firstItem);
        }
        EXPECT_LE(contents.cellCount(), kRegionTileCells);
    }
}

TEST(RegionContents, TheDialogShowsEveryItemAndEveryGroupOfTheRegion) {
    // The same 12 lights and 2 groups make 14 cells here, more than a tile holds, which shows that
    // the dialog has no such limit.
    RecordWorld w = world(12, 2);
    const auto contents =
        RegionContents::forDialog(w.building(), *w.building().findRegion(kKitchen));
    EXPECT_EQ(contents.groups.size(), 2u);
    EXPECT_EQ(contents.items.size(), 12u);
}

TEST(RegionContents, AnItemHiddenByItsGroupShowsOnlyThroughTheGroup) {
    RecordWorld w = world(4, 1, /*hiddenMembers=*/1);
    const auto ids = regionContentsIdsOf(
        RegionContents::forDialog(w.building(), *w.building().findRegion(kKitchen)).items);
    // Light 5000 is missing even though it is the group's master; its fellow member 5001 is
    // visible and stays.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{5001, 5002, 5003}));
}

TEST(RegionContents, OnlyKindsWithAMainTileShowAndRemoteItemsHideWhileRecording) {
    RecordWorld w = world(0, 0);
    Building& building = w.building();
    const Region& hall = *building.findRegion(kHall);
    auto contents = RegionContents::forDialog(building, hall);
    for (const auto& item : contents.items)
        EXPECT_TRUE(showsInRegion(*item)) << item->id;
    // Captures `contents` by reference, so after the reassignment below the same lambda judges the
    // new contents.
    const auto shows = [&](ItemTypes kind) {
        const auto ids = regionContentsIdsOf(contents.items);
        return std::find(ids.begin(), ids.end(), test::itemIdOf(kind)) != ids.end();
    };
    EXPECT_TRUE(shows(ItemTypes::swLight));
    EXPECT_TRUE(shows(ItemTypes::universalIrRemote));
    EXPECT_FALSE(shows(ItemTypes::speaker));
    EXPECT_FALSE(shows(ItemTypes::input));
    EXPECT_FALSE(shows(ItemTypes::pirSensor));

    // Must be set before the contents are asked for again, since the ones already held do not
    // change with it.
    building.scenarioMode = true;
    contents = RegionContents::forDialog(building, hall);
    EXPECT_FALSE(shows(ItemTypes::universalIrRemote));
    EXPECT_FALSE(shows(ItemTypes::universalRfRemote));
    // A remote hidden while recording is still among the watched items, so what is watched is more
    // than what is shown.
    const auto watched = regionContentsIdsOf(contents.watched);
    EXPECT_NE(
        std::find(watched.begin(), watched.end(), test::itemIdOf(ItemTypes::universalIrRemote)),
        watched.end());
}

TEST(RegionContents, AnAlarmPanelShowsOnlyToThoseItLets) {
    RecordWorld w = world(0, 0);
    Building& building = w.building();
    const auto panel = w.item<Security>(ItemTypes::security);
    // The panel is dereferenced from here on, so a fixture without one ends the test.
    ASSERT_TRUE(panel);
    const auto showsPanel = [&] {
        const auto ids = regionContentsIdsOf(
            RegionContents::forDialog(building, *building.findRegion(kHall)).items);
        return std::find(ids.begin(), ids.end(), panel->id) != ids.end();
    };
    // Compares with hasAccess() before any change, so the shown state is tied to the panel's own
    // answer.
    EXPECT_EQ(showsPanel(), panel->hasAccess());
    // Kept from before the options are replaced and checked at the end. Without it the test would
    // also pass for a panel that had never let the user in.
    const bool before = panel->hasAccess();
    // A panel that lists nobody lets no one in.
    panel->options = JsonValue(Json{{"sensors", Json::array()}, {"users", Json::array()}});
    EXPECT_FALSE(panel->hasAccess());
    EXPECT_FALSE(showsPanel());
    EXPECT_TRUE(before);
}

TEST(RegionContents, ARegionHoldsShownItemsOnlyWithAKindThatHasAMainTile) {
    RecordWorld w = world(1, 0);
    EXPECT_TRUE(regionHoldsShownItems(w.building(), kKitchen));
    EXPECT_TRUE(regionHoldsShownItems(w.building(), kHall));
    // An id with no shown items behind it answers false instead of throwing.
    EXPECT_FALSE(regionHoldsShownItems(w.building(), 99));
}

} // namespace
} // namespace halvoro
