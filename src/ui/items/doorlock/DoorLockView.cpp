#include "ui/items/doorlock/DoorLockView.h"

#include "core/model/items/doorlock/DoorLock.h"

namespace halvoro {

ImagesList doorLockPicture(const DoorLock& lock) {
    return lock.st != 0 ? ImagesList::DoorLockOpen : ImagesList::DoorLock;
}

DoorLockView::DoorLockView(const DoorLock& lock, QWidget* parent)
    : ItemPictureView([&lock] { return doorLockPicture(lock); }, parent) {}

} // namespace halvoro
