#include "ui/items/door/DoorView.h"

#include "core/model/items/door/Door.h"

namespace halvoro {

ImagesList doorPicture(const Door& door) {
    return door.isOpen() ? ImagesList::DoorOpen : ImagesList::DoorClose;
}

} // namespace halvoro
