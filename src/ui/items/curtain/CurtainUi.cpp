#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/curtain/CurtainPresenter.h"

namespace halvoro {

void registerCurtainUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::curtain, makeCurtainPresenter(parts.context));
}

} // namespace halvoro
