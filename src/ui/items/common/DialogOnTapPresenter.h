#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/toolkit/DialogRoute.h"
#include "ui/toolkit/ItemDialog.h"

namespace halvoro {

// The presenter of a kind whose tile shows a `View` of the item and whose tap opens its
// `Dialog`, first asking the board for the item's state when `asksState`; a long press does
// nothing of its own.
template <typename Kind, typename View, typename Dialog>
class DialogOnTapPresenter final : public ItemPresenter {
public:
    DialogOnTapPresenter(ItemDialogContext context, bool asksState)
        : context_(context), asksState_(asksState) {}

    QWidget* makeView(Item& item) const override {
        return new View(static_cast<const Kind&>(item));
    }
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override {
        if (asksState_) item->fullStateRequest();
        DialogRoute::open(from, new Dialog(std::static_pointer_cast<Kind>(item), context_));
    }
    void onLongClick(const std::shared_ptr<Item>&, QWidget*) const override {}

private:
    ItemDialogContext context_;
    bool asksState_;
};

} // namespace halvoro
