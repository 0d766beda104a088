/*
 * Joins the shared tile and dialog of the heating and cooling units into one presenter, working
 * through their common interface so that one function serves several item types.
 */
#include "ui/items/fancoil/FanCoilPresenter.h"

#include "core/model/items/fancoil/FanCoilCommonInterface.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/fancoil/FanCoilCommonDialog.h"
#include "ui/items/fancoil/FanCoilCommonView.h"
#include "ui/shell/ThemeManager.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeFanCoilPresenter(const ItemDialogContext& context) {
    // Copied out so that the tile maker does not depend on the context's lifetime.
    const QColor textColor = context.theme.textColor;
    return KindPresenter<FanCoilCommonInterface>::make(
        {.view = [textColor](const FanCoilCommonInterface& unit) -> QWidget* {
             return new FanCoilCommonView(unit, textColor);
         },
         .dialog = dialogOf<FanCoilCommonDialog>(context),
         .tap = TileGesture::Switches,
         .longPress = TileGesture::OpensDialog});
}

} // namespace halvoro
