#include "ui/items/dimmer/DimmerPresenter.h"

#include "core/model/items/dimmer/Dimmer.h"
#include "ui/items/dimmer/DimmerDialog.h"
#include "ui/items/dimmer/DimmerView.h"
#include "ui/toolkit/DialogRoute.h"

namespace halvoro {

QWidget* DimmerPresenter::makeView(Item& item) const {
    return new DimmerView(static_cast<const Dimmer&>(item));
}

void DimmerPresenter::onClick(const std::shared_ptr<Item>& item, QWidget*) const {
    static_cast<const Dimmer&>(*item).sendOnOffCommand();
}

void DimmerPresenter::onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    item->fullStateRequest();
    DialogRoute::open(
        from,
        new DimmerDialog(DimmerDialog::ofDimmer(std::static_pointer_cast<Dimmer>(item)), context_));
}

bool DimmerPresenter::openGroup(const std::shared_ptr<ItemGroup>& group, QWidget* from) const {
    auto dimmers = DimmerDialog::ofGroup(group);
    if (!dimmers) return false;
    DialogRoute::open(from, new DimmerDialog(std::move(*dimmers), context_));
    return true;
}

} // namespace halvoro
