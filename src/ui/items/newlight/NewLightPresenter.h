#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

// A tunable-white light's tile shows it by brightness; a tap toggles it and a long press asks
// the board for its state and opens its dialog.
std::unique_ptr<ItemPresenter> makeNewLightPresenter(const ItemDialogContext& context);

} // namespace halvoro
