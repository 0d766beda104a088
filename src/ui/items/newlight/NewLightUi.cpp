/*
 * Enters the light's presenter in the item table under its type, built from the shared dialog
 * context.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/newlight/NewLightPresenter.h"

namespace halvoro {

void registerNewLightUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::newLight, makeNewLightPresenter(parts.context));
}

} // namespace halvoro
