#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

// A switched light's tile shows it lit or dark; a tap toggles it, a long press asks the board
// for its state and its schedules and opens its dialog, and a group of switched lights opens the
// same dialog for all of them.
std::unique_ptr<ItemPresenter> makeSwlPresenter(const ItemDialogContext& context);

} // namespace halvoro
