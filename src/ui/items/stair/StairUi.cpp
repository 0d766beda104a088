#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/stair/StairView.h"

namespace halvoro {

void registerStairUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::stair,
              makeStairPresenter({.context = parts.context, .showHelp = parts.showHelp}));
}

} // namespace halvoro
