#include "ui/items/ats/ATSPresenter.h"

#include "core/model/items/ats/ATS.h"
#include "ui/items/ats/ATSDialog.h"
#include "ui/toolkit/DialogRoute.h"

namespace halvoro {

QWidget* ATSPresenter::makeView(Item& item) const {
    return new ATSView(static_cast<const ATS&>(item));
}

void ATSPresenter::onClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    item->fullStateRequest();
    DialogRoute::open(from, new ATSDialog(std::static_pointer_cast<ATS>(item), context_));
}

} // namespace halvoro
