/*
 * Builds the presenter table by expanding the folder list into one registration call per folder,
 * all on the same table, so of two registrations for one kind the later wins.
 */
#include "ui/items/ItemKinds.h"

#include "ui/items/ItemUiList.h"

namespace halvoro {

std::unique_ptr<ItemPresenterTable> makeItemPresenters(std::unique_ptr<ItemPresenter> fallback,
                                                       const ItemScreenParts& parts) {
    auto table = std::make_unique<ItemPresenterTable>(std::move(fallback));
#define HALVORO_ITEM_UI_REGISTER(Folder) register##Folder##Ui(*table, parts);
    HALVORO_ITEM_UIS(HALVORO_ITEM_UI_REGISTER)
#undef HALVORO_ITEM_UI_REGISTER
    return table;
}

} // namespace halvoro
