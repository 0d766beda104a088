#include "ui/items/wac/WacPresenter.h"

#include "core/model/items/wac/Wac.h"
#include "ui/items/common/DialogOnTapPresenter.h"
#include "ui/items/wac/WacDialog.h"
#include "ui/items/wac/WacView.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeWacPresenter(const ItemDialogContext& context) {
    return std::make_unique<DialogOnTapPresenter<Wac, WacView, WacDialog>>(context, true);
}

} // namespace halvoro
