#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/tracker/TrackerDialog.h"

#include <memory>

namespace halvoro {

// A tracker's tile shows its sleep and speed beside a pin; a tap opens its live map, which asks
// the board itself. A long press does nothing of its own.
std::unique_ptr<ItemPresenter> makeTrackerPresenter(const TrackerScreens& screens);

} // namespace halvoro
