#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

// A level meter's tiles show its tank, the region dialog's with the level beside it; a tap asks
// the board for the level and opens the level dialog. A long press does nothing of its own.
std::unique_ptr<ItemPresenter> makeLevelMeterPresenter(const ItemDialogContext& context);

} // namespace halvoro
