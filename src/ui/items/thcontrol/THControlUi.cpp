/*
 * Enters the presenter for ItemTypes::thControl in the table, built with the dialog context taken
 * from the screen parts.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/thcontrol/THControlPresenter.h"

namespace halvoro {

void registerTHControlUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::thControl, makeTHControlPresenter(parts.context));
}

} // namespace halvoro
