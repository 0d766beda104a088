#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace halvoro {

class Building;
class Item;
class ItemGroup;
class Region;
class URRemote;

// What one region of a building shows, in the order the screens lay it out: its item groups,
// its items, then its virtual remotes.
struct RegionContents {
    std::vector<std::shared_ptr<ItemGroup>> groups;
    // The items with a tile of their own.
    std::vector<std::shared_ptr<Item>> items;
    // The items whose updates redraw the view: those with a tile and, while the building records
    // a scene, its universal remotes, which then have none.
    std::vector<std::shared_ptr<Item>> watched;
    std::vector<std::shared_ptr<URRemote>> remotes;

    std::size_t cellCount() const { return groups.size() + items.size() + remotes.size(); }

    // The region tile on the building page: groups that hold items, then the first nine items
    // that may show, then the remotes, at most nine cells in all.
    static RegionContents forTile(const Building& building, const Region& region);
    // The region dialog: every group of the region, every item that may show, and the remotes
    // when the building has a universal remote item.
    static RegionContents forDialog(const Building& building, const Region& region);
};

// The maximum number of cells of a region tile.
inline constexpr std::size_t kRegionTileCells = 9;

// Whether some item of the building that brings a main tile lies in the region.
bool regionHoldsShownItems(const Building& building, std::int64_t regionId);

} // namespace halvoro
