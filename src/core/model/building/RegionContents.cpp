/*
 * Collects what a region shows: its item groups, its items and its remotes. The tile and the
 * dialog share the same filters, but the tile is cut to a fixed number of cells and leaves out
 * empty groups. Beside the items to draw, `watched` keeps every item that passed the filters
 * within the limit, including those scenario mode hides.
 */
#include "core/model/building/RegionContents.h"

#include "core/model/building/Building.h"
#include "core/model/item/AccessTypes.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/layout/ItemGroup.h"
#include "core/model/layout/Region.h"
#include "core/model/remote/URRemote.h"

#include <algorithm>

namespace halvoro {
namespace {

// The region's items that may show to the signed-in account, in the building's order.
std::vector<std::shared_ptr<Item>> shownItems(const Building& building, const Region& region,
                                              std::size_t limit) {
    std::vector<std::shared_ptr<Item>> shown;
    for (const auto& item : building.items()) {
        // The limit counts items that passed the filters, so the walk stops as soon as enough are
        // found.
        if (shown.size() == limit) break;
        if (!item || item->regionId != region.id || !showsInRegion(*item)) continue;
        if (!building.checkItemAccess(*item) || !item->openToAccount()) continue;
        if (!item->visible()) continue;
        shown.push_back(item);
    }
    return shown;
}

void takeItems(RegionContents& contents, const Building& building,
               std::vector<std::shared_ptr<Item>> shown) {
    // In scenario mode items that carry remotes are left out of `items` but stay in `watched`: of
    // 9 shown with 2 such items, 7 are drawn and 9 watched. The list is moved away only after this
    // loop has read it.
    for (const auto& item : shown)
        if (!(building.scenarioMode && item->carriesRemotes())) contents.items.push_back(item);
    contents.watched = std::move(shown);
}

std::vector<std::shared_ptr<URRemote>> regionRemotes(const Building& building,
                                                     const Region& region) {
    std::vector<std::shared_ptr<URRemote>> remotes;
    if (!building.checkAccess(AccessTypes::Remote)) return remotes;
    for (const auto& remote : building.remotes.remoteList()) {
        if (!remote || remote->regionId != region.id || !remote->isvalid(building.context))
            continue;
        // A remote shows only while its item exists and carries remotes; one left behind by a
        // removed item is passed over.
        const auto item = building.findItem(remote->itemId);
        if (item && item->carriesRemotes()) remotes.push_back(remote);
    }
    return remotes;
}

} // namespace

RegionContents RegionContents::forTile(const Building& building, const Region& region) {
    RegionContents contents;
    for (const auto& group : building.itemGroups)
        if (group && group->regionId == region.id && !group->items().empty())
            contents.groups.push_back(group);
    // More items than the tile has cells could not be drawn, so the search needs to go no further.
    takeItems(contents, building, shownItems(building, region, kRegionTileCells));
    contents.remotes = regionRemotes(building, region);
    // Groups first, then items, then remotes: the tile has room for nine.
    std::size_t room = kRegionTileCells;
    const auto keep = [&room](auto& list) {
        // After the cut a list is never larger than `room`, so the subtraction cannot wrap below
        // zero. With nine cells, 4 groups, 7 items and 3 remotes leave 4, 5 and 0. `watched` is
        // not cut.
        if (list.size() > room) list.resize(room);
        room -= list.size();
    };
    keep(contents.groups);
    keep(contents.items);
    keep(contents.remotes);
    return contents;
}

RegionContents RegionContents::forDialog(const Building& building, const Region& region) {
    RegionContents contents;
    for (const auto& group : building.itemGroups)
        if (group && group->regionId == region.id) contents.groups.push_back(group);
    // The count of all items as the limit means no limit.
    takeItems(contents, building, shownItems(building, region, building.items().size()));
    const bool hasRemoteItem =
        std::any_of(building.items().begin(), building.items().end(),
                    [](const auto& item) { return item && item->carriesRemotes(); });
    // Without an item that carries remotes `regionRemotes` would find none, so its walk is spared.
    if (hasRemoteItem) contents.remotes = regionRemotes(building, region);
    return contents;
}

bool regionHoldsShownItems(const Building& building, std::int64_t regionId) {
    // Neither the account's access nor `visible()` is asked here, so this can be true for a region
    // whose dialog shows no items.
    return std::any_of(building.items().begin(), building.items().end(),
                       [regionId](const auto& item) {
                           return item && item->regionId == regionId && showsInRegion(*item);
                       });
}

} // namespace halvoro
