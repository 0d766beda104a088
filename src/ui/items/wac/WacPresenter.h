#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

// An evaporative cooler's tile turns its fan while it runs; a tap asks the board for its state
// and opens its dialog.
std::unique_ptr<ItemPresenter> makeWacPresenter(const ItemDialogContext& context);

} // namespace halvoro
