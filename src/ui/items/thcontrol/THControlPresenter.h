#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

// A temperature/humidity controller's tile shows its value in its status colour; a tap asks
// the board for its state and opens its dialog.
std::unique_ptr<ItemPresenter> makeTHControlPresenter(const ItemDialogContext& context);

} // namespace halvoro
