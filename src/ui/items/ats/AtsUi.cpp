/*
 * Registers the transfer switch's presenter under ItemTypes::ats, taking only the dialog context
 * from the screen parts.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/ats/ATSPresenter.h"

namespace halvoro {

void registerAtsUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::ats, makeATSPresenter(parts.context));
}

} // namespace halvoro
