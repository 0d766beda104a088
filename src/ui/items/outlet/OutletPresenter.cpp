/*
 * Joins the outlet's tile and dialog in the shared presenter template, with both gestures opening
 * the dialog.
 */
#include "ui/items/outlet/OutletPresenter.h"

#include "core/model/items/outlet/Outlet.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/outlet/OutletDialog.h"
#include "ui/items/outlet/OutletView.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeOutletPresenter(const ItemDialogContext& context,
                                                   DisplaySettingsSync& displaySettings) {
    // The dialog callback copies the context but refers to the display settings, which must
    // outlive the presenter.
    return KindPresenter<Outlet>::make(
        {.view = tileOf<OutletView>,
         .dialog = [context, &displaySettings](const std::shared_ptr<Outlet>& outlet) -> QWidget* {
             return new OutletDialog(outlet, context, displaySettings);
         },
         .tap = TileGesture::OpensDialog,
         .longPress = TileGesture::OpensDialog});
}

} // namespace halvoro
