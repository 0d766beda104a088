#pragma once

#include "core/model/items/rangemeter/RangeMeter.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/rangemeter/RangeMeterDialog.h"

namespace halvoro {

// A distance sensor's tile: its picture.
using RangeMeterView = KindPicture<RangeMeter, ImagesList::RangeMeter>;

// A tap opens the dialog, which asks the board for the meter's state itself while it shows.
inline std::unique_ptr<ItemPresenter> makeRangeMeterPresenter(const ItemDialogContext& context) {
    return KindPresenter<RangeMeter>::make({.view = tileOf<RangeMeterView>,
                                            .dialog = dialogOf<RangeMeterDialog>(context),
                                            .tap = TileGesture::OpensDialog,
                                            .beforeOpening = {}});
}

} // namespace halvoro
