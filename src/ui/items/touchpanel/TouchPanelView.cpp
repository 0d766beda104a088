/*
 * Decides what a tap and a long press on a touch panel tile do, and supplies its picture.
 */
#include "ui/items/touchpanel/TouchPanelView.h"

#include "core/model/building/Building.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/model/session/Auth.h"

namespace halvoro {

// A panel without a building opens nothing, since there is no administrator flag to read.
bool TouchPanelPresenter::opensAccessPage(const TouchPanel& panel, const Auth& auth) {
    const Building* building = panel.getBuilding();
    return building && building->isAdmin && !auth.touchPanelMode;
}

QWidget* TouchPanelPresenter::makeView(Item&) const {
    return new TouchPanelView;
}

void TouchPanelPresenter::onClick(const std::shared_ptr<Item>& item, QWidget*) const {
    auto panel = std::dynamic_pointer_cast<TouchPanel>(item);
    // The cast gives null for an item of another kind, so this one check covers that, a missing
    // session and a missing callback before anything is dereferenced.
    if (!panel || !auth_ || !openPage_ || !opensAccessPage(*panel, *auth_)) return;
    panel->fullStateRequest();
    openPage_(panel);
}

void TouchPanelPresenter::onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    item->fullStateRequest();
    openGenericItemDialog(from, item, context_);
}

} // namespace halvoro
