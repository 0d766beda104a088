#pragma once

#include "ui/items/common/ItemPictureView.h"

namespace halvoro {

class DoorLock;

// A door lock's picture: open for any state but 0.
ImagesList doorLockPicture(const DoorLock& lock);

// The lock's tile picture, following its state.
using DoorLockView = KindPicture<DoorLock, doorLockPicture>;

} // namespace halvoro
