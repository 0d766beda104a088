#pragma once

#include "core/model/items/curtain/Curtain.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/curtain/CurtainDialog.h"
#include "ui/items/curtain/CurtainView.h"

namespace halvoro {

// A curtain's tile follows its motor; a tap asks the board for its state and opens its dialog.
inline std::unique_ptr<ItemPresenter> makeCurtainPresenter(const ItemDialogContext& context) {
    return KindPresenter<Curtain>::make({.view = tileOf<CurtainView>,
                                         .dialog = dialogOf<CurtainDialog>(context),
                                         .tap = TileGesture::OpensDialog});
}

} // namespace halvoro
