#include "ui/items/thcontrol/THControlPresenter.h"

#include "core/model/items/thcontrol/THControl.h"
#include "ui/items/common/DialogOnTapPresenter.h"
#include "ui/items/thcontrol/THControlDialog.h"
#include "ui/items/thcontrol/THControlView.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeTHControlPresenter(const ItemDialogContext& context) {
    return std::make_unique<DialogOnTapPresenter<THControl, THControlView, THControlDialog>>(
        context, true);
}

} // namespace halvoro
