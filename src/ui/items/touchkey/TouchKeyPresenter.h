#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

// A touch-key panel's tile is the panel's key grid (its picture in the small tiles); a tap and a
// long press both ask the board for its state, ask the main board for the scenes when the
// building has none yet (its scene keys name them), and open its dialog.
std::unique_ptr<ItemPresenter> makeTouchKeyPresenter(const ItemDialogContext& context);

} // namespace halvoro
