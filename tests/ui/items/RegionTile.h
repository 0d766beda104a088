#pragma once

#include "ui/building/ItemTiles.h"
#include "ui/building/RegionDialog.h"

#include <memory>

namespace halvoro::test {

// The tile of `item` in the region dialog `frame`; null when it lists none.
inline ItemMainView* regionTileOf(RegionDialogFrame& frame, const std::shared_ptr<Item>& item) {
    for (QWidget* candidate : frame.content()->tiles())
        if (auto* itemView = qobject_cast<RegionItemView*>(candidate);
            itemView && itemView->tile()->item() == item)
            return itemView->tile();
    return nullptr;
}

} // namespace halvoro::test
