#include "ui/items/fan/FanPresenter.h"

#include "core/model/items/fan/Fan.h"
#include "ui/items/fan/FanDialog.h"
#include "ui/items/fan/FanView.h"
#include "ui/toolkit/DialogRoute.h"

namespace halvoro {
namespace {

class FanPresenter final : public ItemPresenter {
public:
    explicit FanPresenter(ItemDialogContext context) : context_(context) {}

    QWidget* makeView(Item& item) const override {
        return new FanView(static_cast<const Fan&>(item));
    }
    void onClick(const std::shared_ptr<Item>& item, QWidget*) const override {
        static_cast<const Fan&>(*item).onClick();
    }
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override {
        item->fullStateRequest();
        DialogRoute::open(from, new FanDialog(std::static_pointer_cast<Fan>(item), context_));
    }

private:
    ItemDialogContext context_;
};

} // namespace

std::unique_ptr<ItemPresenter> makeFanPresenter(const ItemDialogContext& context) {
    return std::make_unique<FanPresenter>(context);
}

} // namespace halvoro
