/*
 * Enters the range meter's presenter in the item table under its type, built from the screen's
 * dialog context.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/rangemeter/RangeMeterPresenter.h"

namespace halvoro {

void registerRangeMeterUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::rangeMeter, makeRangeMeterPresenter(parts.context));
}

} // namespace halvoro
