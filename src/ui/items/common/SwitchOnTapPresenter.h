#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/toolkit/DialogRoute.h"
#include "ui/toolkit/ItemDialog.h"

#include <functional>

namespace halvoro {

// The presenter of a kind whose tap switches it (the kind's `onClick`) and whose long press asks
// the board for its state and opens its `Dialog`; `makeView` draws its tile.
template <typename Kind, typename Dialog> class SwitchOnTapPresenter final : public ItemPresenter {
public:
    using MakeView = std::function<QWidget*(const Kind& item)>;

    SwitchOnTapPresenter(ItemDialogContext context, MakeView makeView)
        : context_(context), makeView_(std::move(makeView)) {}

    QWidget* makeView(Item& item) const override {
        return makeView_(static_cast<const Kind&>(item));
    }
    void onClick(const std::shared_ptr<Item>& item, QWidget*) const override {
        static_cast<const Kind&>(*item).onClick();
    }
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override {
        item->fullStateRequest();
        DialogRoute::open(from, new Dialog(std::static_pointer_cast<Kind>(item), context_));
    }

private:
    ItemDialogContext context_;
    MakeView makeView_;
};

} // namespace halvoro
