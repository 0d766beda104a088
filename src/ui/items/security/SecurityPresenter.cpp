/*
 * Gives an alarm panel its tile and sends each way of opening it through onClick() to the entry
 * callback.
 */
#include "ui/items/security/SecurityPresenter.h"

#include "core/model/items/security/Security.h"
#include "core/model/layout/ItemGroup.h"
#include "ui/items/security/SecurityView.h"

namespace halvoro {

// The static casts here and in onClick() hold only if this presenter is given Security items.
QWidget* SecurityPresenter::makeView(Item& item) const {
    return new SecurityView(static_cast<const Security&>(item));
}

void SecurityPresenter::onClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    if (openEntry_) openEntry_(std::static_pointer_cast<Security>(item), from);
}

void SecurityPresenter::onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    onClick(item, from);
}

bool SecurityPresenter::openGroup(const std::shared_ptr<ItemGroup>& group, QWidget* from) const {
    // A group's master can be another kind of item, hence the checked cast; false tells the caller
    // that nothing was opened here.
    const auto master = std::dynamic_pointer_cast<Security>(group->master());
    if (!master) return false;
    onClick(master, from);
    return true;
}

} // namespace halvoro
