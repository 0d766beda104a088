/*
 * Builds the presenter that joins this kind's tile and dialog. KindPresenter makes the tile from
 * THControlView and the dialog from THControlDialog, which is given the context, and a tap leads
 * to the dialog.
 */
#include "ui/items/thcontrol/THControlPresenter.h"

#include "core/model/items/thcontrol/THControl.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/thcontrol/THControlDialog.h"
#include "ui/items/thcontrol/THControlView.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeTHControlPresenter(const ItemDialogContext& context) {
    return KindPresenter<THControl>::make({.view = tileOf<THControlView>,
                                           .dialog = dialogOf<THControlDialog>(context),
                                           .tap = TileGesture::OpensDialog});
}

} // namespace halvoro
