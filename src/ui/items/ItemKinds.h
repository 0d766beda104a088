#pragma once

#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"

#include <memory>

namespace halvoro {

// The presenter of every item kind that brings its own tile and dialog, each registered by its
// ui folder (ItemUiList.h), over `fallback` for the rest. Without `parts.openPage`, kinds that
// open a page do nothing on a tap.
std::unique_ptr<ItemPresenterTable> makeItemPresenters(std::unique_ptr<ItemPresenter> fallback,
                                                       const ItemScreenParts& parts);

} // namespace halvoro
