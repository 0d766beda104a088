#include "ui/items/swl/SwlPresenter.h"

#include "core/model/items/swl/Swl.h"
#include "ui/items/swl/SwlDialog.h"
#include "ui/items/swl/SwlView.h"
#include "ui/toolkit/DialogRoute.h"

namespace halvoro {

QWidget* SwlPresenter::makeView(Item& item) const {
    return new SwlView(static_cast<const Swl&>(item));
}

void SwlPresenter::onClick(const std::shared_ptr<Item>& item, QWidget*) const {
    static_cast<const Swl&>(*item).onClick();
}

void SwlPresenter::onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    const auto light = std::static_pointer_cast<Swl>(item);
    light->fullStateRequest();
    light->getAllSchedules();
    DialogRoute::open(from, new SwlDialog(SwlDialog::ofLight(light), context_));
}

bool SwlPresenter::openGroup(const std::shared_ptr<ItemGroup>& group, QWidget* from) const {
    auto lights = SwlDialog::ofGroup(group);
    if (!lights) return false;
    DialogRoute::open(from, new SwlDialog(std::move(*lights), context_));
    return true;
}

} // namespace halvoro
