/*
 * Enters the fan's presenter in the table under its item type, built from the screen's dialog
 * context.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/fan/FanPresenter.h"

namespace halvoro {

void registerFanUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::fan, makeFanPresenter(parts.context));
}

} // namespace halvoro
