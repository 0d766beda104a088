/*
 * Ties the Wac kind to its tile and its dialog in one presenter, with a tap on the tile set to
 * open the dialog.
 */
#include "ui/items/wac/WacPresenter.h"

#include "core/model/items/wac/Wac.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/wac/WacDialog.h"
#include "ui/items/wac/WacView.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeWacPresenter(const ItemDialogContext& context) {
    return KindPresenter<Wac>::make({.view = tileOf<WacView>,
                                     .dialog = dialogOf<WacDialog>(context),
                                     .tap = TileGesture::OpensDialog});
}

} // namespace halvoro
