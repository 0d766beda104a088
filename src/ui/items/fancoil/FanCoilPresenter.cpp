#include "ui/items/fancoil/FanCoilPresenter.h"

#include "core/model/items/fancoil/FanCoilCommonInterface.h"
#include "ui/items/fancoil/FanCoilCommonDialog.h"
#include "ui/items/fancoil/FanCoilCommonView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/DialogRoute.h"

namespace halvoro {
namespace {

class FanCoilPresenter final : public ItemPresenter {
public:
    explicit FanCoilPresenter(ItemDialogContext context) : context_(context) {}

    QWidget* makeView(Item& item) const override {
        return new FanCoilCommonView(static_cast<const FanCoilCommonInterface&>(item),
                                     context_.theme.textColor);
    }
    void onClick(const std::shared_ptr<Item>& item, QWidget*) const override {
        static_cast<const FanCoilCommonInterface&>(*item).toggle();
    }
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override {
        item->fullStateRequest();
        DialogRoute::open(
            from, new FanCoilCommonDialog(std::static_pointer_cast<FanCoilCommonInterface>(item),
                                          context_));
    }

private:
    ItemDialogContext context_;
};

} // namespace

std::unique_ptr<ItemPresenter> makeFanCoilPresenter(const ItemDialogContext& context) {
    return std::make_unique<FanCoilPresenter>(context);
}

} // namespace halvoro
