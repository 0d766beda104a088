#pragma once

#include "ui/items/tracker/TrackerDialog.h"

#include <memory>

namespace halvoro {

class ItemPresenter;
class MapTileSource;

// A tracker's tile shows its sleep and speed beside a pin; a tap opens its live map, which asks
// the board itself. A long press does nothing of its own.
std::unique_ptr<ItemPresenter> makeTrackerPresenter(const TrackerScreens& screens);
// The same, its maps' tiles from `tiles`, which the presenter keeps as long as it lives.
std::unique_ptr<ItemPresenter> makeTrackerPresenter(ItemDialogContext context,
                                                    std::shared_ptr<MapTileSource> tiles);

} // namespace halvoro
