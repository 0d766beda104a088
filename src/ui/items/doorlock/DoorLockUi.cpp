/*
 * Enters the door lock's presenter in the table under its item type, built from the screen's
 * dialog context.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/doorlock/DoorLockPresenter.h"

namespace halvoro {

void registerDoorLockUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::doorLock, makeDoorLockPresenter(parts.context));
}

} // namespace halvoro
