#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

// An RGB light's tile shows its colour while it is on; a tap toggles it, a long press opens its
// dialog (which asks the board for its state), and a group of RGB lights opens the same dialog
// for all of them.
std::unique_ptr<ItemPresenter> makeRgbPresenter(const ItemDialogContext& context);

} // namespace halvoro
