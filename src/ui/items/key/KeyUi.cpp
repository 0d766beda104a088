/*
 * Registers the wall key presenter, passing on the screen's dialog context.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/key/KeyView.h"

namespace halvoro {

void registerKeyUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::key, makeKeyPresenter(parts.context));
}

} // namespace halvoro
