/*
 * Enters the outlet's presenter in the item table, passing on the session's display settings for
 * the icon choice.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/outlet/OutletPresenter.h"

namespace halvoro {

void registerOutletUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::outlet, makeOutletPresenter(parts.context, parts.session.displaySettings));
}

} // namespace halvoro
