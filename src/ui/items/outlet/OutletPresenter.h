#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

class DisplaySettingsSync;

// An outlet's tile shows its state in its icon style; a tap and a long press both ask the board
// for its state and open its dialog: a socket is not switched by a stray touch.
std::unique_ptr<ItemPresenter> makeOutletPresenter(const ItemDialogContext& context,
                                                   DisplaySettingsSync& displaySettings);

} // namespace halvoro
