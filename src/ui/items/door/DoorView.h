#pragma once

#include "ui/items/common/ItemPictureView.h"

namespace halvoro {

class Door;

// A door's picture: open, or closed for any other state.
ImagesList doorPicture(const Door& door);

// The door's tile picture, following its state.
using DoorView = KindPicture<Door, doorPicture>;

} // namespace halvoro
