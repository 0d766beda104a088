#pragma once

#include "ui/items/common/ItemPictureView.h"

#include <memory>

namespace halvoro {

class ItemPresenter;
class Stair;
struct ItemDialogContext;

// A stair light's picture: its steps lit while its output is on, dark while it is off.
ImagesList stairPicture(const Stair& stair);
// The stair light's tile picture, following its output.
using StairView = KindPicture<Stair, stairPicture>;
// Its tile switches it on a tap; a long press asks its state and opens its dialog.
std::unique_ptr<ItemPresenter> makeStairPresenter(const ItemDialogContext& context);

} // namespace halvoro
