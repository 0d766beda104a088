#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

// A dimmer's tile shows its brightness; a tap switches it, a long press asks the board for its
// state and opens its dialog, and a group of dimmers opens the same dialog for all of them.
std::unique_ptr<ItemPresenter> makeDimmerPresenter(const ItemDialogContext& context);

} // namespace halvoro
