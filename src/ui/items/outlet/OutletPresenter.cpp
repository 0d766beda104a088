#include "ui/items/outlet/OutletPresenter.h"

#include "core/model/items/outlet/Outlet.h"
#include "ui/items/outlet/OutletDialog.h"
#include "ui/items/outlet/OutletView.h"
#include "ui/toolkit/DialogRoute.h"

namespace halvoro {

QWidget* OutletPresenter::makeView(Item& item) const {
    return new OutletView(static_cast<const Outlet&>(item));
}

void OutletPresenter::onClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    onLongClick(item, from);
}

void OutletPresenter::onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    item->fullStateRequest();
    DialogRoute::open(
        from, new OutletDialog(std::static_pointer_cast<Outlet>(item), context_, displaySettings_));
}

} // namespace halvoro
