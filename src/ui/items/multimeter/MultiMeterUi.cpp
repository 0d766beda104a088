/*
 * Puts a multimeter presenter into the table under its item type, built with the screen's dialog
 * context.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/multimeter/MultiMeterPresenter.h"

namespace halvoro {

void registerMultiMeterUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::multimeter, std::make_unique<MultiMeterPresenter>(parts.context));
}

} // namespace halvoro
