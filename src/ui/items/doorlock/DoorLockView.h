#pragma once

#include "ui/items/common/ItemPictureView.h"

namespace halvoro {

class DoorLock;

// A door lock's picture: open for any state but 0.
ImagesList doorLockPicture(const DoorLock& lock);

// The lock's tile picture, following its state.
class DoorLockView : public ItemPictureView {
    Q_OBJECT
public:
    explicit DoorLockView(const DoorLock& lock, QWidget* parent = nullptr);
};

} // namespace halvoro
