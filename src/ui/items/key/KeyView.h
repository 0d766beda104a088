#pragma once

#include "ui/items/common/ItemPictureView.h"

#include <memory>

namespace halvoro {

class HvKey;
class ItemPresenter;
struct ItemDialogContext;

// A wall key's picture in the region tiles: it has no state to show.
using KeyView = KindPicture<HvKey, ImagesList::Key>;

std::unique_ptr<ItemPresenter> makeKeyPresenter(const ItemDialogContext& context);

} // namespace halvoro
