#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

// A thermostat's tile shows its readings; a tap asks the board for its state and opens its
// dialog, a long press only asks for the state.
std::unique_ptr<ItemPresenter> makeThermostatPresenter(const ItemDialogContext& context);
// A thermostat panel's tile is its picture; the panel has no dialog, and a tap or a long press
// opens nothing.
std::unique_ptr<ItemPresenter> makeThermostatPanelPresenter();

} // namespace halvoro
