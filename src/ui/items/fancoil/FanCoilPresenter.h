#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

// A heating/cooling unit's tile shows its mode, fan and set point; a tap switches it, a long
// press asks the board for its state and opens its dialog.
std::unique_ptr<ItemPresenter> makeFanCoilPresenter(const ItemDialogContext& context);

} // namespace halvoro
