/*
 * Registers the presenter built from the screen parts' dialog context under the `wac` item type.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/wac/WacPresenter.h"

namespace halvoro {

void registerWacUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::wac, makeWacPresenter(parts.context));
}

} // namespace halvoro
