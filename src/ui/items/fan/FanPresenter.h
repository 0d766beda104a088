#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

// A fan's tile turns while it runs; a tap switches it, a long press asks the board for its
// state and opens its dialog.
std::unique_ptr<ItemPresenter> makeFanPresenter(const ItemDialogContext& context);

} // namespace halvoro
