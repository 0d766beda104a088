/*
 * Handles a picture tile's presses; a tap without an action of its own goes through `onLongClick`,
 * so both request the state and open the dialog the same way.
 */
#include "ui/items/common/PictureTilePresenter.h"

#include "core/model/item/Item.h"

namespace halvoro {

void PictureTilePresenter::onClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    if (parts_.open) return parts_.open(item, from);
    if (parts_.tap) return parts_.tap(*item);
    onLongClick(item, from);
}

void PictureTilePresenter::onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    item->fullStateRequest();
    openGenericItemDialog(from, item, context_);
}

} // namespace halvoro
