/*
 * Assembles the transfer switch's presenter from the generic kind presenter: ATSView makes the
 * tile, and both gestures lead to the same ATSDialog factory, which is given the context.
 */
#include "ui/items/ats/ATSPresenter.h"

#include "core/model/items/ats/ATS.h"
#include "ui/items/ats/ATSDialog.h"
#include "ui/items/common/KindPresenter.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeATSPresenter(const ItemDialogContext& context) {
    return KindPresenter<ATS>::make({.view = tileOf<ATSView>,
                                     .dialog = dialogOf<ATSDialog>(context),
                                     .tap = TileGesture::OpensDialog,
                                     .longPress = TileGesture::OpensDialog});
}

} // namespace halvoro
