/*
 * Ties the light meter's item type to a presenter that holds a copy of the screen's dialog
 * context.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/luxmeter/LuxMeterPresenter.h"

namespace halvoro {

void registerLuxMeterUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::luxMeter, std::make_unique<LuxMeterPresenter>(parts.context));
}

} // namespace halvoro
