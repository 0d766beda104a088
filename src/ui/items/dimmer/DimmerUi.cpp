#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/dimmer/DimmerPresenter.h"

namespace halvoro {

void registerDimmerUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::dimLight, makeDimmerPresenter(parts.context));
}

} // namespace halvoro
