/*
 * Enters the switched lights' presenter in the table under their item type, using the screen's
 * dialog context.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/swl/SwlPresenter.h"

namespace halvoro {

void registerSwlUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::swLight, makeSwlPresenter(parts.context));
}

} // namespace halvoro
