#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

// A transfer switch's tiles are its picture; a tap and a long press both ask the board for its
// state and open its dialog.
std::unique_ptr<ItemPresenter> makeATSPresenter(const ItemDialogContext& context);

} // namespace halvoro
