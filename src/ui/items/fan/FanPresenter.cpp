#include "ui/items/fan/FanPresenter.h"

#include "core/model/items/fan/Fan.h"
#include "ui/items/common/SwitchOnTapPresenter.h"
#include "ui/items/fan/FanDialog.h"
#include "ui/items/fan/FanView.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeFanPresenter(const ItemDialogContext& context) {
    return std::make_unique<SwitchOnTapPresenter<Fan, FanDialog>>(
        context, [](const Fan& fan) { return new FanView(fan); });
}

} // namespace halvoro
