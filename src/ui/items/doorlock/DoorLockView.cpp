/*
 * Picks the open or the locked picture from the lock's state number.
 */
#include "ui/items/doorlock/DoorLockView.h"

#include "core/model/items/doorlock/DoorLock.h"

namespace halvoro {

ImagesList doorLockPicture(const DoorLock& lock) {
    return lock.st != 0 ? ImagesList::DoorLockOpen : ImagesList::DoorLock;
}

} // namespace halvoro
