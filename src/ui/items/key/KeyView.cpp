/*
 * Builds the wall key's presenter from the common picture tile; the item is ignored and tap is
 * left empty.
 */
#include "ui/items/key/KeyView.h"

#include "ui/items/common/PictureTilePresenter.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeKeyPresenter(const ItemDialogContext& context) {
    return std::make_unique<PictureTilePresenter>(
        PictureTilePresenter::Parts{.makeView = [](Item&) -> QWidget* { return new KeyView; },
                                    .tap = {}},
        context);
}

} // namespace halvoro
