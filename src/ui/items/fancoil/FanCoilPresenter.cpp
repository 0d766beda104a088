#include "ui/items/fancoil/FanCoilPresenter.h"

#include "core/model/items/fancoil/FanCoilCommonInterface.h"
#include "ui/items/common/SwitchOnTapPresenter.h"
#include "ui/items/fancoil/FanCoilCommonDialog.h"
#include "ui/items/fancoil/FanCoilCommonView.h"
#include "ui/shell/ThemeManager.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeFanCoilPresenter(const ItemDialogContext& context) {
    const QColor textColor = context.theme.textColor;
    return std::make_unique<SwitchOnTapPresenter<FanCoilCommonInterface, FanCoilCommonDialog>>(
        context, [textColor](const FanCoilCommonInterface& unit) {
            return new FanCoilCommonView(unit, textColor);
        });
}

} // namespace halvoro
