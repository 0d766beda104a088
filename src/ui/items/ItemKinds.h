#pragma once

#include "ui/items/ItemPresenterTable.h"
#include "ui/toolkit/ItemDialog.h"

#include <memory>

namespace halvoro {

class DisplaySettingsSync;

// The presenter of every item kind that brings its own tile and dialog, over `fallback` for
// the rest. A kind's folder under ui/items adds one line here. `displaySettings` keeps the icon
// styles that tiles may be given.
std::unique_ptr<ItemPresenterTable> makeItemPresenters(std::unique_ptr<ItemPresenter> fallback,
                                                       const ItemDialogContext& context,
                                                       DisplaySettingsSync& displaySettings);

} // namespace halvoro
