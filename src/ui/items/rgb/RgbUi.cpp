/*
 * Enters the RGB light's presenter in the item table, built from the screen's dialog context.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/rgb/RgbPresenter.h"

namespace halvoro {

void registerRgbUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::rgbLight, makeRgbPresenter(parts.context));
}

} // namespace halvoro
