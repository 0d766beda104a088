#pragma once

#include "core/model/items/doorlock/DoorLock.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/doorlock/DoorLockDialog.h"
#include "ui/items/doorlock/DoorLockView.h"

namespace halvoro {

// A door lock's tile shows it open or locked; a tap opens its dialog, where a slide opens the
// lock. The board is not asked first: the lock's state is only ever a moment's.
inline std::unique_ptr<ItemPresenter> makeDoorLockPresenter(const ItemDialogContext& context) {
    return KindPresenter<DoorLock>::make({.view = tileOf<DoorLockView>,
                                          .dialog = dialogOf<DoorLockDialog>(context),
                                          .tap = TileGesture::OpensDialog,
                                          .beforeOpening = {}});
}

} // namespace halvoro
