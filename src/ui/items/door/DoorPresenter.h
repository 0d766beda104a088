#pragma once

#include "core/model/items/door/Door.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/door/DoorDialog.h"
#include "ui/items/door/DoorView.h"

namespace halvoro {

// A door's tile shows it open or closed; a tap asks the board for its state and opens its
// dialog.
inline std::unique_ptr<ItemPresenter> makeDoorPresenter(const ItemDialogContext& context) {
    return KindPresenter<Door>::make({.view = tileOf<DoorView>,
                                      .dialog = dialogOf<DoorDialog>(context),
                                      .tap = TileGesture::OpensDialog});
}

} // namespace halvoro
