#include "ui/items/tracker/TrackerPresenter.h"

#include "core/model/items/tracker/Tracker.h"
#include "ui/items/tracker/TrackerView.h"

namespace halvoro {

QWidget* TrackerPresenter::makeView(Item& item) const {
    return new TrackerView(static_cast<const Tracker&>(item));
}

void TrackerPresenter::onClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    DialogRoute::open(from, new TrackerDialog(std::static_pointer_cast<Tracker>(item), screens_));
}

} // namespace halvoro
