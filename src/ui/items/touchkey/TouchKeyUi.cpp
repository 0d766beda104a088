/*
 * Adds the presenter for touch-key items, built from the shared context, to the table under the
 * touch-key type.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/touchkey/TouchKeyPresenter.h"

namespace halvoro {

void registerTouchKeyUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::touchKey, makeTouchKeyPresenter(parts.context));
}

} // namespace halvoro
