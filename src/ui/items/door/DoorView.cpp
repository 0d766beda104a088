#include "ui/items/door/DoorView.h"

#include "core/model/items/door/Door.h"

namespace halvoro {

ImagesList doorPicture(const Door& door) {
    return door.isOpen() ? ImagesList::DoorOpen : ImagesList::DoorClose;
}

DoorView::DoorView(const Door& door, QWidget* parent)
    : ItemPictureView([&door] { return doorPicture(door); }, parent) {}

} // namespace halvoro
