#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/door/DoorPresenter.h"

namespace halvoro {

void registerDoorUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::door, makeDoorPresenter(parts.context));
}

} // namespace halvoro
