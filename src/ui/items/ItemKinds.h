#pragma once

#include "ui/items/ItemPresenterTable.h"
#include "ui/toolkit/ItemDialog.h"

#include <memory>

namespace halvoro {

// The presenter of every item kind that brings its own tile and dialog, over `fallback` for
// the rest. A kind's folder under ui/items adds one line here.
std::unique_ptr<ItemPresenterTable> makeItemPresenters(std::unique_ptr<ItemPresenter> fallback,
                                                       const ItemDialogContext& context);

} // namespace halvoro
